#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/media/PendingPicture.h"

namespace engine {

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

}  // namespace engine
