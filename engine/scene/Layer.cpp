/*
 * Builds layers that take the current director's window size at construction; a ColorLayer runs
 * the Layer constructor first and then sets its colour and opacity.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    return RefPtr<Layer>(new Layer());
}

Layer::Layer() {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Without a current director the size stays as Node left it.
    if (Director* director = Director::current()) setContentSize(director->windowSize());
}

RefPtr<ColorLayer> ColorLayer::create(Color3B color, std::uint8_t opacity) {
    return RefPtr<ColorLayer>(new ColorLayer(color, opacity));
}

ColorLayer::ColorLayer(Color3B color, std::uint8_t opacity) {
    setColor(color);
    setOpacity(opacity);
}

}  // namespace engine
