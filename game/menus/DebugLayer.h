#pragma once

#include "game/menus/MenuLayer.h"

namespace yomika {

// The developer's menu: seven buttons that fire the main scene's story and test events
// directly (the three endings, game over, the gauge test, the level test, and a plain return).
class DebugLayer : public MenuLayer {
public:
    // Buttons 1 to 7 carry item tags 9 to 15, top to bottom.
    static constexpr int kFirstButtonTag = 9;

    static engine::RefPtr<DebugLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "DebugLayer"; }

    bool init();
    // Takes the touches again (no change when it has them) and lays a new set of buttons.
    void returnLayer();

private:
    DebugLayer() : MenuLayer(4) {}
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void takeTouches();
    void makeSubMenuButton();
};

}  // namespace yomika
