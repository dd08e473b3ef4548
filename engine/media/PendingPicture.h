#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "engine/media/Image.h"

namespace engine {

// One picture file decoded ahead of its first showing, on the decoding thread or, if that has
// not begun on it by the time it is wanted, on the thread that wants it. Either way the
// result is exactly what decodePictureFile gives.
class PendingPicture {
public:
    explicit PendingPicture(std::filesystem::path path) : path_(std::move(path)) {}

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // The decoded pixels, or nothing with the reason in `error`; waits for a decode under way.
    // The pixels are handed over once: a second take decodes the file again.
    [[nodiscard]] std::optional<Image> take(std::string& error);
    // The decoding thread has finished it: a take now does not wait.
    [[nodiscard]] bool decoded();
    // Called by the decoding thread: decodes unless someone has taken or claimed it already.
    void decodeIfWaiting();

private:
    enum class Stage { waiting, decoding, done, taken };

    const std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable finished_;
    Stage stage_ = Stage::waiting;
    std::optional<Image> image_;
    std::string error_;
};

}  // namespace engine
