#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

namespace yomika::test {

// The `yomika` program itself run headless on a folder of its own, as outside tools run it:
// resources/ (for the test to fill), data/ kept from run to run, the window 540x960 and the
// clock at kStartTime. The folder goes with the object.
class ProgramRun {
public:
    // `name` starts the name of the folder (a TempFolder).
    ProgramRun(std::filesystem::path executable, const std::string& name);
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    [[nodiscard]] std::filesystem::path resources() const { return folder_.path() / "resources"; }

    // Runs the program on the script; gives its exit status (-1 when it did not exit).
    int run(const std::string& script);
    // What the last run wrote to its error output.
    [[nodiscard]] std::string errors() const;
    // Appends the last run's printed JSON lines to `lines`; false when a line was not JSON.
    bool readLines(std::vector<Json>& lines) const;

private:
    std::filesystem::path executable_;
    TempFolder folder_;
};

}  // namespace yomika::test
