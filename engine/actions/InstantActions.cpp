/*
 * Gives one-shot actions a shared guard: update() ignores its progress value and calls fire() the
 * first time it runs after a start. The subclasses supply only the effect, so they need no guard
 * of their own.
 */
#include "engine/actions/InstantActions.h"

#include <utility>

#include "engine/nodes/Node.h"

namespace engine {

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Rearms the action, so inside a repeat it fires once per round.
    fired_ = false;
}

void InstantAction::update(float) {
    if (fired_ || !target_) return;
    // Set before fire(), so an update reached from inside the effect cannot fire it twice.
    fired_ = true;
    fire();
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::fire() {
    // Calling an empty std::function would throw.
    if (!function_) return;
    // The function may stop this action; hold it until the call returns.
    RefPtr<CallFunc> keep(this);
    function_();
}

RefPtr<RemoveSelf> RemoveSelf::create() {
    return RefPtr<RemoveSelf>(new RemoveSelf());
}

void RemoveSelf::fire() {
    target_->removeFromParent(true);
}

RefPtr<Show> Show::create() {
    return RefPtr<Show>(new Show());
}

void Show::fire() {
    target_->setVisible(true);
}

RefPtr<Hide> Hide::create() {
    return RefPtr<Hide>(new Hide());
}

void Hide::fire() {
    target_->setVisible(false);
}

RefPtr<ToggleVisibility> ToggleVisibility::create() {
    return RefPtr<ToggleVisibility>(new ToggleVisibility());
}

void ToggleVisibility::fire() {
    target_->setVisible(!target_->isVisible());
}

RefPtr<Place> Place::create(Vec2 position) {
    return RefPtr<Place>(new Place(position));
}

void Place::fire() {
    target_->setPosition(position_);
}

}  // namespace engine
