#pragma once

#include <string_view>

#include "engine/media/Texture.h"
#include "engine/nodes/Node.h"

namespace engine {

// A texture that many sprites share (the creatures, say). It draws nothing itself; sprites
// made from it are drawn wherever they are added, and the renderer batches them by texture.
class SpriteSheet : public Node {
public:
    // Null when the picture cannot be loaded.
    static RefPtr<SpriteSheet> create(std::string_view file, std::size_t capacity);
    [[nodiscard]] std::string className() const override { return "SpriteSheet"; }

    [[nodiscard]] const RefPtr<Texture>& texture() const { return texture_; }
    [[nodiscard]] std::size_t capacity() const { return capacity_; }

private:
    SpriteSheet() = default;

    RefPtr<Texture> texture_;
    std::size_t capacity_ = 0;
};

}  // namespace engine
