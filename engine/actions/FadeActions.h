#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

// Fades the node in from fully transparent to opaque, whatever its opacity was: a freshly made
// picture fades in without being made transparent first.
class FadeIn : public FiniteTimeAction {
public:
    static RefPtr<FadeIn> create(float duration);

    void update(float t) override;

private:
    explicit FadeIn(float duration) : FiniteTimeAction(duration) {}
};

// Fades the node out from opaque to fully transparent.
class FadeOut : public FiniteTimeAction {
public:
    static RefPtr<FadeOut> create(float duration);

    void update(float t) override;

private:
    explicit FadeOut(float duration) : FiniteTimeAction(duration) {}
};

// Changes the node's opacity from its value at the start to the given one.
class FadeTo : public FiniteTimeAction {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    FadeTo(float duration, std::uint8_t opacity) : FiniteTimeAction(duration), to_(opacity) {}

    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

}  // namespace engine
