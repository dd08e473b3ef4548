#pragma once

#include <string>

#include "game/menus/MenuLayer.h"

namespace yomika {

// The others menu (其の他): the help pages, the restart and the host's wall of recommended
// games. The menu bar makes it once and shows it again; it keeps the pages it opened.
class MenuGame4Layer : public MenuLayer {
public:
    static constexpr int kHelpButtonTag = 9;
    static constexpr int kRestartButtonTag = 10;
    static constexpr int kRecommendedButtonTag = 11;
    static constexpr int kReturnButtonTag = 13;
    // Help page k lives under tag 14 + k, the restart page under 26.
    static constexpr int kHelpPageTagBase = 14;
    static constexpr int kRestartPageTag = 26;
    static constexpr int kPageZ = 7;

    static engine::RefPtr<MenuGame4Layer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame4Layer"; }

    bool init();
    void makeBackGround();
    void makeSubMenuButton();
    // Takes touches again, calls the host's advertising and builds the buttons anew.
    void returnLayer();
    // Help page 1.
    void subMenuButtonOn1(engine::MenuItem& button);
    // The restart page.
    void subMenuButtonOn2(engine::MenuItem& button);
    // The host's recommended games; no click of our own.
    void subMenuButtonOn3(engine::MenuItem& button);
    // Return: posts "returning".
    void subMenuButtonOn5(engine::MenuItem& button);
    // Help page 1 to 11: the kept one shown and rebuilt, or a new one; then its arrows.
    void openHelpPage(int page);

private:
    MenuGame4Layer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void subscribeToEvents();
};

}  // namespace yomika
