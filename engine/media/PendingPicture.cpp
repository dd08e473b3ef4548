/*
 * A picture moves from waiting through decoding to done, and to taken once its pixels are handed
 * over. The mutex guards the stage and the result, while decoding itself runs unlocked in
 * whichever thread claimed the file.
 */
#include "engine/media/PendingPicture.h"

#include <utility>

#include "engine/media/PictureDecoder.h"

namespace engine {

std::optional<Image> PendingPicture::take(std::string& error) {
    std::unique_lock lock(mutex_);
    if (stage_ == Stage::waiting || stage_ == Stage::taken) {
        // Not begun (or handed over already): decode here rather than wait behind others.
        stage_ = Stage::taken;
        lock.unlock();
        return decodePictureFile(path_, error);
    }
    finished_.wait(lock, [this] { return stage_ == Stage::done; });
    stage_ = Stage::taken;
    error = std::move(error_);
    return std::exchange(image_, std::nullopt);
}

bool PendingPicture::decoded() {
    std::lock_guard lock(mutex_);
    return stage_ == Stage::done;
}

void PendingPicture::decodeIfWaiting() {
    {
        std::lock_guard lock(mutex_);
        if (stage_ != Stage::waiting) return;
        // Claimed under the lock, so a take arriving during the decode waits on finished_ instead
        // of decoding the same file twice.
        stage_ = Stage::decoding;
    }
    std::string error;
    std::optional<Image> image = decodePictureFile(path_, error);
    {
        std::lock_guard lock(mutex_);
        image_ = std::move(image);
        error_ = std::move(error);
        stage_ = Stage::done;
    }
    finished_.notify_all();
}

}  // namespace engine
