/*
 * Runs one worker that takes pictures off a locked queue and decodes them until the destructor
 * stops it.
 */
#include "engine/media/PictureDecodeThread.h"

#include "engine/media/PictureDecoder.h"

namespace engine {

PictureDecodeThread::PictureDecodeThread() {
    // Must come before the thread starts, since the worker may decode at once.
    prepareDecodingOnOtherThreads();
    thread_ = std::thread([this] { run(); });
}

PictureDecodeThread::~PictureDecodeThread() {
    {
        std::lock_guard lock(mutex_);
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
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            next = queue_.front().lock();
            queue_.pop_front();
        }
        // Decodes without the queue's lock, so decode() can add pictures meanwhile; next keeps
        // this one alive until it is done.
        if (next) next->decodeIfWaiting();
    }
    endDecodingOnThisThread();
}

}  // namespace engine
