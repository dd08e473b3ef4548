/*
 * Small value types for positions, sizes, rectangles, colours and 2D affine transforms. Rect
 * derives its edges and centre from its minimum corner and size, and Affine::applyToRect() uses
 * those edges to transform the corners and build an enclosing Rect. Transforms are chained with
 * operator*, whose right-hand side acts first.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Size&) const = default;
};

// Sizes are expected to be non-negative: with a width of -5, maxX() lies left of minX() and
// contains() matches no point.
struct Rect {
    Vec2 origin;
    Size size;

    [[nodiscard]] constexpr float minX() const { return origin.x; }
    [[nodiscard]] constexpr float minY() const { return origin.y; }
    [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr float midX() const { return origin.x + size.width / 2; }
    [[nodiscard]] constexpr float midY() const { return origin.y + size.height / 2; }
    // Edges count as inside: a touch on the border hits.
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    // The defaults form the identity, so a fresh Affine leaves points unchanged.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // this applied after `inner`.
    [[nodiscard]] constexpr Affine operator*(const Affine& inner) const {
        // A scale by 2 times an inner move by (3, 0) has tx = 2 * 3 + 0 = 6, so x = 1 goes to 2 +
        // 6 = 8; the opposite order would give 5.
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    [[nodiscard]] Affine inverted() const {
        const float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of zero, has no inverse; the
        // identity is returned rather than dividing by zero.
        if (det == 0) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is sent through the inverted linear part and negated: scale 2 with tx 6
        // gives ia 0.5 and tx -3, which takes 8 back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned bounds of a rectangle after this transform.
    [[nodiscard]] Rect applyToRect(const Rect& r) const {
        // All four corners are needed because a rotation can make any of them the extreme one: a
        // quarter turn of a 4 by 2 rectangle at the origin gives bounds from (-2, 0), 2 wide and 4
        // high.
        const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {{x0, y0}, {x1 - x0, y1 - y0}};
    }
};

}  // namespace engine
