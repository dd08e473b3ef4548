#pragma once

#include <string>

#include "game/menus/MenuLayer.h"

namespace yomika {

// The care menu (お世話をする): the offering, the haircut and the way back. Built anew at every
// press of the menu bar's care button; a closed one leaves the room.
class MenuGame1Layer : public MenuLayer {
public:
    static constexpr int kOfferingButtonTag = 9;
    static constexpr int kCutHairButtonTag = 10;
    static constexpr int kReturnButtonTag = 12;

    static engine::RefPtr<MenuGame1Layer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame1Layer"; }

    bool init();
    void makeBackGround();
    void makeSubMenuButton();
    // Offering: posts "offering".
    void subMenuButtonOn1(engine::MenuItem& button);
    // Haircut: posts "cutHairing".
    void subMenuButtonOn2(engine::MenuItem& button);
    // Return: posts "returning".
    void subMenuButtonOn5(engine::MenuItem& button);

private:
    MenuGame1Layer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
