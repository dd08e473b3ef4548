#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

namespace engine {

// Changes the node's colour from its value at the start to the given one.
class TintTo : public FiniteTimeAction {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B color) : FiniteTimeAction(duration), to_(color) {}

    Color3B to_;
    Color3B from_;
};

// Shifts each colour channel by an amount (which may be negative); channels stay within 0..255.
class TintBy : public FiniteTimeAction {
public:
    static RefPtr<TintBy> create(float duration, std::int16_t red, std::int16_t green,
                                 std::int16_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintBy(float duration, std::int16_t red, std::int16_t green, std::int16_t blue)
        : FiniteTimeAction(duration), red_(red), green_(green), blue_(blue) {}

    std::int16_t red_;
    std::int16_t green_;
    std::int16_t blue_;
    Color3B from_;
};

}  // namespace engine
