#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace yomika {

// The small factories the room's units build their nodes with.

// The printf-style pattern with the number in it: "doll%d.png", 3 → "doll3.png".
[[nodiscard]] std::string numbered(const char* pattern, int n);
// A sprite of the picture at the window fractions; null when the picture is missing.
[[nodiscard]] engine::RefPtr<engine::Sprite> spriteAt(const std::string& picture, float fx,
                                                      float fy);
// An image button alone in its own menu at the window origin, so its position is a window
// point; null when the button could not be made.
[[nodiscard]] engine::RefPtr<engine::Menu> singleButtonMenu(engine::RefPtr<engine::MenuItem> item,
                                                            engine::Vec2 at);

// Whether a touch at the point is on the node. Hidden nodes count: the box is what is hit,
// not the picture.
[[nodiscard]] inline bool hits(const engine::Node* node, engine::Vec2 point) {
    return node && node->boundingBox().contains(point);
}

}  // namespace yomika
