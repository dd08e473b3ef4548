#pragma once

#include <string_view>

#include "engine/nodes/Label.h"

namespace yomika {

// The black, outlined, left-aligned text of the album records and the help-call pages: it is
// anchored at its lower-left corner and wraps to `wrapWidth`, growing upwards as it needs.
// Null when the font is missing.
engine::RefPtr<engine::Label> makeMenuText(std::string_view text, float size, float wrapWidth);

// The width a menu text wraps to on a picture: 0.9 of the picture's width, or of the window's
// when the picture is missing.
[[nodiscard]] float wrapWidthOn(const engine::Node* picture);

}  // namespace yomika
