#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/media/Texture.h"

namespace engine {

class Node;

// What one frame shows: the scene, and during a fade transition the black veil over it.
struct FrameContents {
    Node* scene = nullptr;
    float veilOpacity = 0;  // 0 to 1
};

// Draws the scene tree. The GL renderer draws for real; the null renderer walks the tree
// exactly as drawing would and counts what it would draw.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void renderFrame(const FrameContents& frame) = 0;
    // Pictures prefetched to be shown soon that no renderer has yet, told before each frame: a
    // renderer may take them up a part at a time, so that none costs its first frame a whole
    // upload.
    virtual void prepareAhead(const std::vector<RefPtr<Texture>>& upcoming) { (void)upcoming; }
    // Draw calls issued by the last renderFrame (the null renderer counts would-be calls).
    [[nodiscard]] virtual std::size_t drawCallsLastFrame() const = 0;
    // Draws `root` into an offscreen target of the window's size and saves it (JPEG or PNG by
    // the file's extension). False, with a log line, when this renderer cannot produce pixels.
    virtual bool saveNodeImage(Node& root, const std::filesystem::path& file) = 0;
    // Saves the last frame drawn to the screen.
    virtual bool saveLastFrame(const std::filesystem::path& file) = 0;
};

}  // namespace engine
