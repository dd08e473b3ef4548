/*
 * Gives an overlay sole hold of the touches and releases them when it closes. dismiss goes through
 * close, so both ways of closing release, post and hide in the same order.
 */
#include "game/overlays/ModalOverlay.h"

#include <utility>

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"

namespace yomika::modal {

void claimTouches(engine::Node& layer, std::function<void(const engine::Touch&)> tapped) {
    engine::TouchListener listener;
    listener.priority = engine::TouchListener::kModalPriority;
    listener.swallows = true;
    listener.began = [](const engine::Touch&) { return true; };
    listener.ended = std::move(tapped);
    layer.setTouchListener(std::move(listener));
}

void close(engine::Node& layer, const char* closingEvent) {
    layer.clearTouchListener();
    // A handler that runs inside this post finds the layer's listener gone but the layer still
    // visible.
    if (closingEvent) engine::events().post(closingEvent);
    layer.setVisible(false);
}

void dismiss(engine::Node& layer, const char* closingEvent) {
    close(layer, closingEvent);
    // Freed after the frame: the callback that closed it may still be running.
    layer.removeFromParent();
}

}  // namespace yomika::modal
