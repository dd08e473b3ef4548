#pragma once

#include "engine/math/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace yomika {

// Pictures are scaled by the window's width alone, so each keeps its shape at every window
// while the window's height changes from 3:4 to 9:21. What is drawn on a picture (its text, a
// touch zone on it) is therefore placed from the picture, not from the window's height: the
// point keeps, at the window's width, the offset from the picture it has in the 2:3 window
// the art is laid out for (640 × 960), where it lands exactly on `designPoint`.
//
// `designPoint` is in fractions of that 2:3 window. `picture` sits in a parent at the window
// origin (a layer or the room); without a picture the point is taken from the window.
[[nodiscard]] engine::Vec2 pointOnPicture(const engine::Node* picture, engine::Vec2 designPoint);
// The same for a picture placed at `pictureFraction` of the window, such as the room's
// full-screen pictures, which are centred in it.
[[nodiscard]] engine::Vec2 pointOnPictureAt(engine::Vec2 pictureFraction, engine::Vec2 designPoint);
// A point of the drawn room (the dark or lit room, a mission's picture of it).
[[nodiscard]] engine::Vec2 pointOnRoomPicture(engine::Vec2 designPoint);

// Keeps a text's lines inside the picture they are written on, `textMargin()` from each edge:
// a text that would leave it is moved back in, and a text taller than the picture stretches
// the picture to hold it (the picture gives way, never the text or its line breaks). A text
// already inside is left where it is. Both sit in the same parent.
void keepTextInside(engine::Label& text, engine::Node& picture);
// The same, `margin` window pixels from each edge (a picture with a painted border).
void keepTextInside(engine::Label& text, engine::Node& picture, float margin);
// What a text keeps from its picture's edges: about 3 pixels on a phone.
[[nodiscard]] float textMargin();

// The height over the width of the window the art is laid out for.
inline constexpr float kDesignAspect = 1.5f;

}  // namespace yomika
