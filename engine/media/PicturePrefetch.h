#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/media/PendingPicture.h"
#include "engine/media/Texture.h"

namespace engine {

// What a scene keeps while a picture it will show soon is made ready: the picture's texture
// while it still exists (so it is neither decoded nor uploaded again), else its pixels
// decoded ahead. Dropping it (the scene is gone, the moment has passed) lets go of either,
// unless a texture has taken the pixels.
class PicturePrefetch {
public:
    PicturePrefetch() = default;
    explicit PicturePrefetch(std::shared_ptr<PendingPicture> picture)
        : picture_(std::move(picture)) {}
    explicit PicturePrefetch(RefPtr<Texture> texture) : texture_(std::move(texture)) {}

    [[nodiscard]] bool active() const { return picture_ || texture_; }

private:
    std::shared_ptr<PendingPicture> picture_;
    RefPtr<Texture> texture_;
};

}  // namespace engine
