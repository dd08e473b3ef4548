/*
 * Turns points given as fractions of the design window into window positions that stay fixed to a
 * picture, and fits a text into its picture. The point functions meet in pointOnPictureAt, except
 * that a null picture or an empty window falls back to plain window fractions. keepTextInside
 * measures the text, stretches the picture if needed, and only then moves the text.
 */
#include "game/PictureLayout.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "game/WindowGeometry.h"

namespace yomika {

engine::Vec2 pointOnPicture(const engine::Node* picture, engine::Vec2 designPoint) {
    const engine::Size window = windowSize();
    if (!picture || window.width <= 0 || window.height <= 0)
        return windowPoint(designPoint.x, designPoint.y);
    const engine::Vec2 at = picture->position();
    // Where the picture is in the 2:3 window, as fractions: its own fractions of this window.
    return pointOnPictureAt({at.x / window.width, at.y / window.height}, designPoint);
}

engine::Vec2 pointOnPictureAt(engine::Vec2 pictureFraction, engine::Vec2 designPoint) {
    const engine::Size window = windowSize();
    const engine::Vec2 at = windowPoint(pictureFraction.x, pictureFraction.y);
    // In a 480 × 1000 window, a picture at height 0.5 and a design point at 0.7 give 500 + 0.2 *
    // 1.5 * 480 = 644, where the window's height would give 700.
    return {at.x + (designPoint.x - pictureFraction.x) * window.width,
            at.y + (designPoint.y - pictureFraction.y) * kDesignAspect * window.width};
}

engine::Vec2 pointOnRoomPicture(engine::Vec2 designPoint) {
    return pointOnPictureAt({0.5f, 0.5f}, designPoint);
}

float textMargin() {
    return 0.005f * windowSize().width;
}

void keepTextInside(engine::Label& text, engine::Node& picture) {
    keepTextInside(text, picture, textMargin());
}

void keepTextInside(engine::Label& text, engine::Node& picture, float margin) {
    const engine::Rect lines = text.nodeToParentTransform().applyToRect(text.textExtent());
    if (lines.size.height <= 0) return;
    engine::Rect frame = picture.boundingBox();
    const float needed = lines.size.height + 2 * margin;
    if (frame.size.height > 0 && needed > frame.size.height) {
        picture.setScaleY(picture.scaleY() * needed / frame.size.height);
        frame = picture.boundingBox();
    }
    engine::Vec2 move{0, 0};
    if (lines.maxY() > frame.maxY() - margin) {
        move.y = frame.maxY() - margin - lines.maxY();
    } else if (lines.minY() < frame.minY() + margin) {
        move.y = frame.minY() + margin - lines.minY();
    }
    // Width is never stretched, so the right edge, tested first, wins when a text overruns both
    // sides.
    if (lines.maxX() > frame.maxX() - margin) {
        move.x = frame.maxX() - margin - lines.maxX();
    } else if (lines.minX() < frame.minX() + margin) {
        move.x = frame.minX() + margin - lines.minX();
    }
    const engine::Vec2 at = text.position();
    text.setPosition({at.x + move.x, at.y + move.y});
}

}  // namespace yomika
