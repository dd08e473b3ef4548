/*
 * Places one narration label and starts its delayed reveal. The label is created empty, so
 * whatever it shows comes from the typing action that follows the delay.
 */
#include "game/overlays/NarrationLine.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "game/WindowGeometry.h"
#include "game/main/OriginalAnimation.h"

namespace yomika::narration {

void addLine(engine::Node& layer, const Style& style, const Line& line) {
    const float size = yomika::fontSizeFor(style.size);
    auto label = engine::Label::create("", style.font, size);
    if (!label) return;
    label->setAnchorPoint({0, 0});
    const engine::Vec2 base = yomika::windowPoint(line.x, style.baseHeight);
    label->setPosition(base.x, base.y - line.step * size);
    label->runAction(engine::Sequence::create(
        {engine::DelayTime::create(line.delay), OriginalAnimation::MessageAnimation2(line.text)}));
    layer.addChild(label, lineZ, line.tag);
}

}  // namespace yomika::narration
