/*
 * Measures the work of a frame without producing pixels. renderFrame resets both counters, then
 * visit descends from the scene, parent before children, counting visible nodes and asking
 * drawsItself whether each would cost a draw call. The counters describe the latest frame only.
 */
#include "backend/headless/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace engine {
namespace {

// Would drawing this node itself (not its children) issue a draw call?
bool drawsItself(const Node& node) {
    switch (node.kind()) {
        case NodeKind::sprite:
            // A sprite without a texture costs no draw call, yet visit still descends into its
            // children.
            return static_cast<const Sprite&>(node).texture() != nullptr;
        case NodeKind::colorLayer:
        case NodeKind::label:
        case NodeKind::particles:
        case NodeKind::progressBar:
        case NodeKind::renderTexture:
            return true;
        case NodeKind::clipping:  // the stencil pass
            return true;
        case NodeKind::bitmapLabel:  // its glyphs are sprites of their own
        case NodeKind::node:
        case NodeKind::scene:
        case NodeKind::layer:
        case NodeKind::menu:
        case NodeKind::menuItem:
            return false;
    }
    return false;
}

}  // namespace

void NullRenderer::renderFrame(const FrameContents& frame) {
    drawCalls_ = 0;
    nodesVisited_ = 0;
    if (frame.scene) visit(*frame.scene);
    // The veil adds one call of its own, even when there is no scene.
    if (frame.veilOpacity > 0) ++drawCalls_;
}

void NullRenderer::visit(const Node& node) {
    // Returning here drops the whole subtree: a visible child of a hidden node is not counted
    // either.
    if (!node.isVisible()) return;
    ++nodesVisited_;
    if (drawsItself(node)) ++drawCalls_;
    for (const RefPtr<Node>& child : node.children())
        visit(*child);
}

bool NullRenderer::saveNodeImage(Node&, const std::filesystem::path& file) {
    YK_LOG_WARN("cannot save %s: the null renderer draws no pixels", file.c_str());
    return false;
}

bool NullRenderer::saveLastFrame(const std::filesystem::path& file) {
    YK_LOG_WARN("cannot save %s: the null renderer draws no pixels", file.c_str());
    return false;
}

}  // namespace engine
