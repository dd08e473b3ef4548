#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// Holds image buttons at window positions (the menu sits at the window origin). It takes a
// touch only while it and all its parents are visible and it is enabled, and only when the
// touch begins on an enabled, visible button; it then swallows the touch.
class Menu : public Node {
public:
    static RefPtr<Menu> create();
    [[nodiscard]] NodeKind kind() const override { return NodeKind::menu; }

    void addItem(RefPtr<MenuItem> item, int zOrder = 0, int tag = kNoTag);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    void onExit() override;

protected:
    Menu();

private:
    [[nodiscard]] bool visibleInTree() const;
    [[nodiscard]] MenuItem* itemAt(Vec2 windowPoint) const;
    void installListener();

    bool enabled_ = true;
    WeakRef<MenuItem> selected_;
};

}  // namespace engine
