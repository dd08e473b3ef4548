/*
 * Builds labels, sprites and one-button menus for the room, handing null on where a node could not
 * be made.
 */
#include "game/kit/RoomNodes.h"

#include <cstdio>

#include "game/WindowGeometry.h"

namespace yomika {

std::string numbered(const char* pattern, int n) {
    char text[64];
    // Text past 63 characters is cut, so patterns must stay short and take exactly one int.
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

engine::RefPtr<engine::Sprite> spriteAt(const std::string& picture, float fx, float fy) {
    auto sprite = engine::Sprite::create(picture);
    if (sprite) sprite->setPosition(yomika::windowPoint(fx, fy));
    return sprite;
}

engine::RefPtr<engine::Menu> singleButtonMenu(engine::RefPtr<engine::MenuItem> item,
                                              engine::Vec2 at) {
    if (!item) return nullptr;
    item->setPosition(at);
    auto menu = engine::Menu::create();
    menu->setPosition({0, 0});
    menu->addItem(std::move(item));
    return menu;
}

}  // namespace yomika
