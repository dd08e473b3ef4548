/*
 * Makes the wrapped labels for menu text and works out their width; the result of wrapWidthOn can
 * serve as the wrapWidth of makeMenuText.
 */
#include "game/menus/MenuText.h"

#include "game/WindowGeometry.h"

namespace yomika {

engine::RefPtr<engine::Label> makeMenuText(std::string_view text, float size, float wrapWidth) {
    auto label = engine::Label::create(text, "fonts/ipamp.ttf", yomika::fontSizeFor(size));
    if (!label) return nullptr;
    label->setColor({0, 0, 0});
    label->enableOutline({0, 0, 0}, 1);
    label->setHorizontalAlignment(engine::TextAlign::left);
    label->setAnchorPoint({0, 0});
    // A height of 0 sets no limit, so long text gains lines instead of being cut.
    label->setDimensions({wrapWidth, 0});
    return label;
}

float wrapWidthOn(const engine::Node* picture) {
    const float width = picture ? picture->boundingBox().size.width : yomika::windowSize().width;
    // A picture 600 wide gives 540.
    return 0.9f * width;
}

}  // namespace yomika
