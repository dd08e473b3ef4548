#pragma once

#include <filesystem>
#include <string>

namespace yomika::test {

// A fresh folder under the test's temporary directory, named from `prefix`, the process and a
// counter; removed at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "yomika-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace yomika::test
