#include "game/overlays/Narration.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "game/WindowGeometry.h"
#include "game/kit/OriginalAnimation.h"

namespace yomika::narration {
namespace {

// The room a line keeps from the window's right edge, as a fraction of the width.
constexpr float kRightMargin = 0.02f;

}  // namespace

float fontSize() {
    return yomika::fontSizeFor(20);
}

void addLine(engine::Node& layer, const Style& style, const Line& line) {
    const float size = fontSize();
    auto label = engine::Label::create(line.text, style.font, size);
    if (!label) return;
    const float height = label->contentSize().height;
    label->setTextureRect({{0, 0}, {0, height}}, {0, height});
    label->setAnchorPoint({0, 0});
    const engine::Vec2 at = yomika::windowPoint(line.x, style.baseHeight);
    engine::RefPtr<engine::Animate> reveal = OriginalAnimation::MessageAnimation2(line.text);
    // The player reads the reveal's rendering: a line of it too long for the window is set
    // smaller rather than run off its edge.
    const float shown = reveal->finalContentSize().value_or(engine::Size{}).width;
    const float room = (1 - kRightMargin) * yomika::windowSize().width - at.x;
    if (shown > room && room > 0) label->setScale(room / shown);
    label->setPosition(at.x, at.y - static_cast<float>(line.step) * size);
    label->setColor(style.color);
    label->runAction(
        engine::Sequence::create({engine::DelayTime::create(line.delay), std::move(reveal)}));
    layer.addChild(label, lineZ, line.tag);
}

void addLines(engine::Node& layer, const Style& style, std::span<const Line> lines) {
    for (const Line& line : lines)
        addLine(layer, style, line);
}

void removeLines(engine::Node& layer, int firstTag, int lastTag) {
    for (int tag = firstTag; tag <= lastTag; ++tag) {
        // Several children may carry the same tag, so the lookup repeats until none is left. A
        // firstTag above lastTag removes nothing.
        while (layer.childByTag(tag))
            layer.removeChildByTag(tag);
    }
}

}  // namespace yomika::narration
