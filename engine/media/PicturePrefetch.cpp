/*
 * Decodes pictures ahead of use on a worker thread and hands each result to whoever takes it.
 * decode() queues a weak reference, run() turns it into a shared one and calls decodeIfWaiting(),
 * and take() collects the pixels or decodes them itself. Two kinds of lock are involved: the
 * thread's guards the queue and the stop flag, each picture's guards its stage and result. Neither
 * is held during a decode.
 */
#include "engine/media/PicturePrefetch.h"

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
    // Only a picture being decoded or already done gets here; for a finished one the wait returns
    // at once.
    finished_.wait(lock, [this] { return stage_ == Stage::done; });
    stage_ = Stage::taken;
    error = std::move(error_);
    return std::exchange(image_, std::nullopt);
}

void PendingPicture::decodeIfWaiting() {
    {
        std::lock_guard lock(mutex_);
        // A taker got here first, so decoding again would be wasted work.
        if (stage_ != Stage::waiting) return;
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

PictureDecodeThread::PictureDecodeThread() {
    prepareDecodingOnOtherThreads();
    thread_ = std::thread([this] { run(); });
}

PictureDecodeThread::~PictureDecodeThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void PictureDecodeThread::decode(const std::shared_ptr<PendingPicture>& picture) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(picture);
    }
    wake_.notify_one();
}

void PictureDecodeThread::run() {
    for (;;) {
        std::shared_ptr<PendingPicture> next;
        {
            std::unique_lock lock(mutex_);
            // Stopping is tested before the queue is read, because the destructor empties it and
            // front() needs an element.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            next = queue_.front().lock();
            queue_.pop_front();
        }
        if (next) next->decodeIfWaiting();
    }
    endDecodingOnThisThread();
}

}  // namespace engine
