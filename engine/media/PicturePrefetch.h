#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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

// The thread that decodes prefetched pictures, in the order asked. It holds no picture alive:
// one whose prefetch is dropped before its turn is skipped, and one dropped while decoding is
// freed as soon as it is done. Destroying the decoder joins the thread; whatever is still
// waiting is then decoded by whoever takes it.
class PictureDecodeThread {
public:
    PictureDecodeThread();
    ~PictureDecodeThread();
    PictureDecodeThread(const PictureDecodeThread&) = delete;
    PictureDecodeThread& operator=(const PictureDecodeThread&) = delete;

    void decode(const std::shared_ptr<PendingPicture>& picture);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<PendingPicture>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

// What a scene keeps while a picture it will show soon is decoded ahead: dropping it (the scene
// is gone, the moment has passed) frees the decoded pixels unless a texture has taken them.
class PicturePrefetch {
public:
    PicturePrefetch() = default;
    explicit PicturePrefetch(std::shared_ptr<PendingPicture> picture)
        : picture_(std::move(picture)) {}

    [[nodiscard]] bool active() const { return picture_ != nullptr; }

private:
    std::shared_ptr<PendingPicture> picture_;
};

}  // namespace engine
