#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Geometry.h"

namespace engine::interpolate {

// Straight-line blends shared by the actions; t runs from 0 to 1.
[[nodiscard]] inline float linear(float from, float to, float t) {
    return from + (to - from) * t;
}

[[nodiscard]] inline Vec2 linear(Vec2 from, Vec2 to, float t) {
    return {linear(from.x, to.x, t), linear(from.y, to.y, t)};
}

// A colour channel or opacity, rounded to the nearest step and kept within 0 to 255.
[[nodiscard]] inline std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

[[nodiscard]] inline std::uint8_t linear(std::uint8_t from, std::uint8_t to, float t) {
    return channel(linear(static_cast<float>(from), static_cast<float>(to), t));
}

[[nodiscard]] inline Color3B linear(Color3B from, Color3B to, float t) {
    return {linear(from.r, to.r, t), linear(from.g, to.g, t), linear(from.b, to.b, t)};
}

}  // namespace engine::interpolate
