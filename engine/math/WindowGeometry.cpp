/*
 * Converts window fractions and reference font sizes to actual sizes from the current director's
 * window, or 640 by 960 when there is no director.
 */
#include "engine/math/WindowGeometry.h"

#include "engine/scene/Director.h"

namespace engine {

Size windowSize() {
    Director* director = Director::current();
    return director ? director->windowSize() : Size{640, 960};
}

Vec2 windowPoint(float fractionX, float fractionY) {
    const Size size = windowSize();
    return {size.width * fractionX, size.height * fractionY};
}

float fontSizeFor(float size) {
    // At a width of 640, size 24 becomes 32.
    return size * windowSize().width / 480.0f;
}

}  // namespace engine
