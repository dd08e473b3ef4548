#pragma once

#include <string>

#include "game/menus/HelpCallPage.h"

namespace yomika {

// The Facebook help-call page: the post, and the log-in while the host says the player is
// not logged in (asked once, when the page is built).
class MenuGame3Sub2Layer final : public HelpCallPage {
public:
    static constexpr int kLogInMenuTag = 10;
    static constexpr int kReturnButtonTag = 13;
    static constexpr int kNoticeZ = 15;
    static constexpr int kNoticeTag = 8;

    static engine::RefPtr<MenuGame3Sub2Layer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame3Sub2Layer"; }

    bool init();
    // Post: the photograph of the room, through the host.
    void subMenuButtonOn1(engine::MenuItem& button);
    // Log-in: the host runs it.
    void subMenuButtonOn2(engine::MenuItem& button);

private:
    MenuGame3Sub2Layer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
