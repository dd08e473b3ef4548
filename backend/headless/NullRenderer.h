#pragma once

#include <cstddef>

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing. It walks the tree exactly as drawing would (visible nodes only, children in
// their order) and counts the draw calls a real renderer would issue, so that the frame does
// the same work headless as on a screen, short of the pixels.
class NullRenderer final : public Renderer {
public:
    void renderFrame(const FrameContents& frame) override;
    [[nodiscard]] std::size_t drawCallsLastFrame() const override { return drawCalls_; }
    // Nodes visited by the last frame's walk.
    [[nodiscard]] std::size_t nodesVisitedLastFrame() const { return nodesVisited_; }
    // There are no pixels to save: both log one line and return false.
    bool saveNodeImage(Node& root, const std::filesystem::path& file) override;
    bool saveLastFrame(const std::filesystem::path& file) override;

private:
    void visit(const Node& node);

    std::size_t drawCalls_ = 0;
    std::size_t nodesVisited_ = 0;
};

}  // namespace engine
