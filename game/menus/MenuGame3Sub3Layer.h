#pragma once

#include <string>

#include "game/menus/HelpCallPage.h"

namespace yomika {

// The sutra page (御経を唱える): the chant, which has no daily limit.
class MenuGame3Sub3Layer final : public HelpCallPage {
public:
    static constexpr int kBoardTag = 13;
    static constexpr int kReturnButtonTag = 10;

    static engine::RefPtr<MenuGame3Sub3Layer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame3Sub3Layer"; }

    bool init();
    // The chant: the main scene closes the help-call menu and plays the sutra and the rescue.
    void subMenuButtonOn1(engine::MenuItem& button);

private:
    MenuGame3Sub3Layer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
