#pragma once

namespace engine {

// What a node draws; the renderer switches on it.
enum class NodeKind {
    node,
    scene,
    layer,
    colorLayer,
    sprite,
    label,
    bitmapLabel,
    menu,
    menuItem,
    particles,
    clipping,
    progressBar,
    renderTexture,
};

const char* nodeKindName(NodeKind kind);

}  // namespace engine
