#pragma once

#include <functional>

#include "engine/input/TouchListener.h"
#include "engine/nodes/Node.h"

namespace yomika::modal {

// What the menus and the message, notice and level-up overlays share: while open they claim
// every touch at the modal priority, so nothing beneath reacts, and closing gives the touches
// back and hides the layer (it stays in its parent).

// Registers the layer's touch handler: every touch is claimed and swallowed; `tapped` hears
// each claimed touch as it ends.
void claimTouches(engine::Node& layer, std::function<void(const engine::Touch&)> tapped);

// Stops taking touches, posts `closingEvent` (when given) and hides the layer.
void close(engine::Node& layer, const char* closingEvent = nullptr);

// Closes the layer, then takes it out of its parent: for overlays made anew each time they
// open, which nothing finds again once closed, so that they do not pile up in the room.
void dismiss(engine::Node& layer, const char* closingEvent = nullptr);

}  // namespace yomika::modal
