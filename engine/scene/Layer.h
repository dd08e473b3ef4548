#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// A window-sized node that game screens derive from.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    [[nodiscard]] NodeKind kind() const override { return NodeKind::layer; }

protected:
    Layer();
};

// A layer filled with one colour (backdrops, veils).
class ColorLayer : public Layer {
public:
    static RefPtr<ColorLayer> create(Color3B color, std::uint8_t opacity);
    [[nodiscard]] NodeKind kind() const override { return NodeKind::colorLayer; }

protected:
    ColorLayer(Color3B color, std::uint8_t opacity);
};

}  // namespace engine
