/*
 * Routes touches to the buttons of a menu. The constructor installs one listener whose four
 * handlers share selected_, the button now shown pressed. began finds a button through itemAt and
 * claims the touch, moved lets the press follow the finger, and ended or cancelled clears it. Only
 * ended activates a button.
 */
#include "engine/ui/Menu.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<Menu> Menu::create() {
    return RefPtr<Menu>(new Menu());
}

Menu::Menu() {
    setIgnoresAnchorForPosition(true);
    setCascadesOpacity(true);
    if (Director* director = Director::current()) setContentSize(director->windowSize());
    installListener();
}

void Menu::addItem(RefPtr<MenuItem> item, int zOrder, int tag) {
    // A null item is skipped, so the result of MenuItem::create can be passed on even when its
    // picture was missing.
    if (item) addChild(std::move(item), zOrder, tag);
}

bool Menu::visibleInTree() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemAt(Vec2 windowPoint) const {
    const Vec2 local = convertToNodeSpace(windowPoint);
    // Front-most first: children are kept back to front.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        Node* child = it->get();
        // The kind test must come before the static_cast, since any node can be a child.
        if (child->kind() != NodeKind::menuItem || !child->isVisible()) continue;
        auto* item = static_cast<MenuItem*>(child);
        // A disabled button does not block the search, so an enabled one behind it can be found.
        if (item->isEnabled() && item->boundingBox().contains(local)) return item;
    }
    return nullptr;
}

void Menu::onExit() {
    // The touch on a button is no longer heard once the menu has left the running scene: the
    // button must not stay pressed for when the menu comes back.
    if (MenuItem* item = selected_.get()) item->setSelected(false);
    selected_ = {};
    Node::onExit();
}

void Menu::installListener() {
    TouchListener listener;
    listener.priority = TouchListener::kModalPriority;
    listener.swallows = true;
    // Returning false leaves the touch unclaimed, and selected_ keeps its value.
    listener.began = [this](const Touch& touch) {
        if (!enabled_ || !visibleInTree()) return false;
        MenuItem* item = itemAt(touch.location);
        if (!item) return false;
        item->setSelected(true);
        selected_ = WeakRef<MenuItem>(item);
        return true;
    };
    listener.moved = [this](const Touch& touch) {
        MenuItem* now = itemAt(touch.location);
        MenuItem* before = selected_.get();
        // Sliding onto another button moves the press there, and sliding off all of them leaves
        // selected_ empty, so a release there fires nothing.
        if (now == before) return;
        if (before) before->setSelected(false);
        if (now) now->setSelected(true);
        selected_ = WeakRef<MenuItem>(now);
    };
    listener.ended = [this](const Touch& touch) {
        // The strong reference keeps the button alive through this handler, and selected_ is
        // cleared first because activate() runs a callback that may change the menu.
        RefPtr<MenuItem> item = selected_.lock();
        selected_ = {};
        if (!item) return;
        item->setSelected(false);
        if (item->parent() == this && itemAt(touch.location) == item.get()) item->activate();
    };
    listener.cancelled = [this](const Touch&) {
        if (MenuItem* item = selected_.get()) item->setSelected(false);
        selected_ = {};
    };
    setTouchListener(std::move(listener));
}

}  // namespace engine
