/*
 * Gives each node kind a short class name through a single switch. The mapping loses detail:
 * colorLayer shares "Layer" with layer, and bitmapLabel shares "Label" with label, so a name
 * cannot be turned back into a kind.
 */
#include "engine/nodes/NodeKind.h"

namespace engine {

const char* nodeKindName(NodeKind kind) {
    switch (kind) {
        case NodeKind::node:
            return "Node";
        case NodeKind::scene:
            return "Scene";
        case NodeKind::layer:
            return "Layer";
        case NodeKind::colorLayer:
            return "Layer";
        case NodeKind::sprite:
            return "Sprite";
        case NodeKind::label:
            return "Label";
        case NodeKind::bitmapLabel:
            return "Label";
        case NodeKind::menu:
            return "Menu";
        case NodeKind::menuItem:
            return "MenuItem";
        case NodeKind::particles:
            return "Particles";
        case NodeKind::clipping:
            return "Clipping";
        case NodeKind::progressBar:
            return "ProgressBar";
        case NodeKind::renderTexture:
            return "RenderTexture";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Node";
}

}  // namespace engine
