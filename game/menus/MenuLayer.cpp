/*
 * Builds the parts that menus share and settles who is served a touch. A layer claims touches
 * through one swallowing listener, and each time it registers, the buttons below it are registered
 * again so that they come first. The parts are told apart by z-order, counted from baseZ_:
 * backdrop 0, panel 1, buttons 2, title 3 steps up. Removing the buttons and title relies on those
 * steps. The panel has to be added before the title, which is fitted to it.
 */
#include "game/menus/MenuLayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/PictureLayout.h"
#include "game/WindowGeometry.h"
#include "game/overlays/ModalOverlay.h"

#include <algorithm>
#include <vector>

namespace yomika {
namespace {

// 160 of 255 is about 63 percent opaque, so the room still shows dimly through.
constexpr std::uint8_t kBackdropOpacity = 160;
constexpr const char* kTitleFont = "fonts/ipamp.ttf";
constexpr float kTitleSize = 30;
constexpr const char* kButtonSound = "se_button.mp3";

}  // namespace

void MenuLayer::registerForTouches() {
    // Returning here also skips the renewal below, which is needed only when the layer's listener
    // is new.
    if (hasTouchListener()) return;
    // A tap beside the buttons must not reach the room; most menus do nothing with it.
    engine::TouchListener listener;
    listener.priority = engine::TouchListener::kModalPriority;
    listener.swallows = true;
    listener.began = [this](const engine::Touch& touch) {
        touchBegan(touch);
        return true;
    };
    setTouchListener(std::move(listener));
    // Registered after its buttons, the catch-all would be served before them and take every
    // tap on them: a page shown again keeps its buttons in front.
    renewButtonListeners(*this);
}

// Walks the whole tree, since a menu may sit deeper than the layer's direct children. A nested
// MenuLayer is skipped with all that is under it: it renews its own buttons when it registers, and
// doing it here would move them ahead of this layer's listener.
void MenuLayer::renewButtonListeners(engine::Node& node) {
    for (const auto& child : node.children()) {
        if (dynamic_cast<MenuLayer*>(child.get())) continue;  // a page of its own
        if (child->kind() == engine::NodeKind::menu) child->renewTouchListener();
        renewButtonListeners(*child);
    }
}

// Drops the layer's own listener only; the buttons' listeners are not touched here.
void MenuLayer::stopTouches() {
    clearTouchListener();
}

// Call this before making the buttons, so that they register after the layer's listener.
void MenuLayer::setUpMenuLayer() {
    registerForTouches();
    engine::audio().preloadEffect(kButtonSound);
}

void MenuLayer::addBackdropAndPanel(std::string_view panelPicture) {
    addBackdrop();
    if (auto panel = engine::Sprite::create(panelPicture)) {
        panel->setPosition(yomika::windowPoint(0.5f, 0.56f));
        addChild(panel, baseZ_ + 1, kPanelTag);
    }
}

void MenuLayer::addBackdrop() {
    if (auto backdrop = engine::Sprite::create("background0.png")) {
        backdrop->setPosition(yomika::windowPoint(0.5f, 0.5f));
        backdrop->setOpacity(kBackdropOpacity);
        addChild(backdrop, baseZ_, kBackdropTag);
    }
}

void MenuLayer::addTitle(std::string_view text) {
    if (auto title = engine::Label::create(text, kTitleFont, yomika::fontSizeFor(kTitleSize))) {
        title->setPosition(yomika::windowPoint(0.5f, 0.82f));
        // Needs the position set just above and the panel already under kPanelTag; with no panel
        // the title stays at 0.82 of the height.
        keepOnPanel(*title);
        addChild(title, baseZ_ + 3);
    }
}

void MenuLayer::keepOnPanel(engine::Label& text) {
    // Every panel's painted border, to its inner red line, is 19 of its 520 pixels across.
    constexpr float kPanelBorderShare = 19.0f / 520.0f;
    if (engine::Node* panel = childByTag(kPanelTag)) {
        // The border scales with the panel: drawn 1040 wide, it takes 19 / 520 * 1040 = 38, and
        // the text margin counts only if it is larger.
        keepTextInside(
            text, *panel,
            std::max(yomika::textMargin(), kPanelBorderShare * panel->boundingBox().size.width));
    }
}

engine::Menu* MenuLayer::addButton(std::string_view normal, std::string_view pressed, float x,
                                   float y, int tag, engine::MenuItem::Callback callback) {
    // The tag names the item inside the menu; the menu itself has none. The z-order is the one
    // removeButtonsAndTitle() looks for.
    return addButton(normal, pressed, yomika::windowPoint(x, y), tag, baseZ_ + 2,
                     engine::Node::kNoTag, std::move(callback));
}

engine::Menu* MenuLayer::addButton(std::string_view normal, std::string_view pressed,
                                   engine::Vec2 at, int itemTag, int z, int menuTag,
                                   engine::MenuItem::Callback callback) {
    auto item = engine::MenuItem::create(normal, pressed, std::move(callback));
    // Without an item no menu is added, so callers that use the result must check for null.
    if (!item) return nullptr;
    item->setPosition(at);
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addItem(item, 0, itemTag);
    // Plain pointer for the caller; the layer's child list keeps the menu alive, so it is good
    // only until the menu is removed.
    engine::Menu* added = menu.get();
    addChild(menu, z, menuTag);
    return added;
}

void MenuLayer::removeButtonsAndTitle() {
    std::vector<engine::Node*> old;
    for (const auto& child : children()) {
        // Matches by z-order alone, so anything else placed at these two steps goes too. With
        // baseZ_ 3 that means 5 and 6, while pages the others menu keeps at 7 stay.
        if (child->zOrder() == baseZ_ + 2 || child->zOrder() == baseZ_ + 3)
            old.push_back(child.get());
    }
    for (engine::Node* node : old)
        removeChild(node);
}

void MenuLayer::closeWith(const char* event) {
    engine::audio().playEffect(kButtonSound);
    modal::close(*this, event);
}

void MenuLayer::dismissWith(const char* event) {
    engine::audio().playEffect(kButtonSound);
    modal::dismiss(*this, event);
}

}  // namespace yomika
