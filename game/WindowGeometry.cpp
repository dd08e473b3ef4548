#include "game/WindowGeometry.h"

#include "engine/scene/Director.h"

namespace yomika {
namespace {

// The window the art and the text sizes were made for.
constexpr engine::Size kDesignWindow{640, 960};
constexpr float kTextReferenceWidth = 480;

}  // namespace

engine::Size windowSize() {
    engine::Director* director = engine::Director::current();
    return director ? director->windowSize() : kDesignWindow;
}

engine::Vec2 windowPoint(float fractionX, float fractionY) {
    const engine::Size size = windowSize();
    return {size.width * fractionX, size.height * fractionY};
}

float fontSizeFor(float size) {
    return size * windowSize().width / kTextReferenceWidth;
}

}  // namespace yomika
