#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// Draws its children only where its stencil is (or, inverted, only where it is not). The
// stencil is a node of its own, placed in this node's coordinates like a child but never drawn
// on screen and not part of the tree. With an alpha threshold below 1 only the stencil's
// pixels whose alpha is above the threshold count; at 1 its whole shape counts.
class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create(RefPtr<Node> stencil = nullptr);

    [[nodiscard]] NodeKind kind() const override { return NodeKind::clipping; }

    [[nodiscard]] Node* stencil() const { return stencil_.get(); }
    void setStencil(RefPtr<Node> stencil) { stencil_ = std::move(stencil); }
    [[nodiscard]] float alphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold);
    [[nodiscard]] bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
