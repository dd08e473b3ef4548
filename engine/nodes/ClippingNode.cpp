/*
 * Makes a clipping node with an optional stencil and keeps its alpha threshold between 0 and 1.
 */
#include "engine/nodes/ClippingNode.h"

#include <algorithm>

namespace engine {

RefPtr<ClippingNode> ClippingNode::create(RefPtr<Node> stencil) {
    RefPtr<ClippingNode> node(new ClippingNode());
    node->setStencil(std::move(stencil));
    return node;
}

void ClippingNode::setAlphaThreshold(float threshold) {
    alphaThreshold_ = std::clamp(threshold, 0.0f, 1.0f);
}

}  // namespace engine
