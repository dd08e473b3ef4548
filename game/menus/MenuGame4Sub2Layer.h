#pragma once

#include <string>

#include "game/menus/MenuLayer.h"

namespace yomika {

// The restart page: "reset and play from the start?" with Yes and No. Yes wipes the saved
// game through the restart scene; No closes the page. Kept by the others menu once built.
class MenuGame4Sub2Layer : public MenuLayer {
public:
    static constexpr int kDialogTag = 3;
    static constexpr int kYesMenuTag = 4;
    static constexpr int kNoMenuTag = 5;
    static constexpr int kQuestionZ = 3;

    static engine::RefPtr<MenuGame4Sub2Layer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame4Sub2Layer"; }

    bool init();
    void makeBackGround();
    void makeSubMenuButton();
    // The question, put up once each time the page opens.
    void makeResetMessage1();
    void returnLayer();
    // Yes: the restart scene, pushed over the running one at once.
    void resetGame(engine::MenuItem& button);
    // No: the page closes, the saved game untouched.
    void backButton(engine::MenuItem& button);

private:
    MenuGame4Sub2Layer() : MenuLayer(1) {}
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
