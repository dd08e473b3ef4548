#pragma once

#include <string>
#include <string_view>

#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/kit/SceneLayer.h"

namespace yomika {

// What every menu of the menu bar and every page they open is made of: a dimmed backdrop, a
// framed panel, a title, a column of picture buttons, and a claim on every touch, so that
// nothing under an open menu reacts. Closing means: stop taking touches, click, tell the main
// scene by a named event, hide. The z-orders inside the layer start at `baseZ` (the backdrop);
// the panel, the buttons and the title follow one step each.
class MenuLayer : public engine::Layer {
public:
    static constexpr int kBackdropTag = 2;
    static constexpr int kPanelTag = 3;
    // The fixed column of the top-level menus, as window fractions.
    static constexpr float kFirstButtonY = 0.70f;
    static constexpr float kSecondButtonY = 0.58f;
    static constexpr float kThirdButtonY = 0.46f;
    static constexpr float kReturnButtonY = 0.29f;

    // Takes every touch that begins, at the modal priority; the layer's own buttons, which
    // register after it at the same priority, are served first, also when the layer registers
    // again after being shown again. Registering while registered changes nothing.
    void registerForTouches();
    void stopTouches();
    [[nodiscard]] bool takesTouches() const { return hasTouchListener(); }

protected:
    // A touch begins that none of the layer's buttons took; it is claimed either way.
    virtual void touchBegan(const engine::Touch&) {}

    explicit MenuLayer(int baseZ = 3) : baseZ_(baseZ) {}

    // Steps 2 to 5 of every menu's set-up: touches, the button sound.
    void setUpMenuLayer();
    // Backdrop "background0.png" at 160 of 255 and the panel picture.
    void addBackdropAndPanel(std::string_view panelPicture);
    void addBackdrop();
    void addTitle(std::string_view text);
    // A title placed from the window's height stays on the panel, which is sized by the
    // width: on the tallest phones it is brought down inside the panel's top edge.
    void keepOnPanel(engine::Label& text);
    // A button in a menu of its own at the window origin, so its position is a window point.
    engine::Menu* addButton(std::string_view normal, std::string_view pressed, float x, float y,
                            int tag, engine::MenuItem::Callback callback);
    // The same at its own z-order, its menu under `menuTag` (for the pages that find a
    // button's menu again, such as the albums' arrows).
    engine::Menu* addButton(std::string_view normal, std::string_view pressed, engine::Vec2 at,
                            int itemTag, int z, int menuTag, engine::MenuItem::Callback callback);
    // Takes away the title and the buttons, for a menu that builds them anew when shown again.
    void removeButtonsAndTitle();
    // The close of a button press: no more touches, the click, the event, hidden.
    void closeWith(const char* event);
    // The same, for a menu made anew at every opening: it also leaves its parent.
    void dismissWith(const char* event);

private:
    static void renewButtonListeners(engine::Node& node);

    int baseZ_;
};

}  // namespace yomika
