#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/menus/MenuLayer.h"

namespace yomika {

// The help-call menu (助けを呼ぶ): a post to Twitter or Facebook, or the sutra. Made once per
// main scene; closed, it is hidden and shown again by the menu bar. Each press of a page
// button builds a new page over it; the main scene closes the menu when a help call starts.
class MenuGame3Layer final : public MenuLayer {
public:
    static constexpr int kTwitterButtonTag = 9;
    static constexpr int kFacebookButtonTag = 10;
    static constexpr int kSutraButtonTag = 11;
    static constexpr int kReturnButtonTag = 13;
    static constexpr int kPageZ = 7;
    static constexpr int kPageTag = 15;

    static engine::RefPtr<MenuGame3Layer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame3Layer"; }
    ~MenuGame3Layer() override;

    bool init();
    void makeBackGround();
    // The title and the four buttons, in place of any built before.
    void makeSubMenuButton();
    // Takes touches again, the i-mobile call, the buttons.
    void returnLayer();
    void subMenuButtonOn1(engine::MenuItem& button);
    void subMenuButtonOn2(engine::MenuItem& button);
    void subMenuButtonOn3(engine::MenuItem& button);
    // Return, or a help call under way: posts "returning" and hides.
    void subMenuButtonOn5();

private:
    MenuGame3Layer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void openPage(engine::RefPtr<engine::Node> page);
};

}  // namespace yomika
