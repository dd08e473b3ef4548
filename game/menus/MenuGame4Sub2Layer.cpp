/*
 * Shows a yes/no question on a dialog over a dimmed backdrop and runs the answer. init() takes
 * touches, subscribes to two events and builds the backdrop, dialog and buttons; the question
 * itself is put up only when the makeResetMessage1 event arrives. Both answers give up touches
 * first. No then merely hides the page, so its nodes stay for the next opening, and the
 * returnLayer event claims touches again without making the page visible.
 */
#include "game/menus/MenuGame4Sub2Layer.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "game/Events.h"
#include "game/PictureLayout.h"
#include "game/Texts.h"
#include "game/WindowGeometry.h"
#include "game/kit/NextScenes.h"

#include <vector>

namespace yomika {
namespace {

// Above the dialog at 2 and the question at 3, so neither covers the buttons.
constexpr int kButtonZ = 4;

}  // namespace

engine::RefPtr<MenuGame4Sub2Layer> MenuGame4Sub2Layer::create() {
    return createWithSetUp(new MenuGame4Sub2Layer());
}

engine::RefPtr<engine::Scene> MenuGame4Sub2Layer::scene() {
    return wrapInScene(create());
}

bool MenuGame4Sub2Layer::init() {
    setUpMenuLayer();
    engine::EventCenter& events = engine::events();
    events.subscribe(this, event::makeResetMessage1, [this] { makeResetMessage1(); });
    events.subscribe(this, event::MenuGame4Sub2LayerreturnLayer, [this] { returnLayer(); });
    makeBackGround();
    makeSubMenuButton();
    return true;
}

void MenuGame4Sub2Layer::makeBackGround() {
    addBackdrop();
    if (auto dialog = engine::Sprite::create("popupbackground.png")) {
        dialog->setPosition(yomika::windowPoint(0.5f, 0.65f));
        addChild(dialog, 2, kDialogTag);
    }
}

void MenuGame4Sub2Layer::makeSubMenuButton() {
    const auto add = [this](const char* picture, float x, int tag,
                            engine::MenuItem::Callback callback) {
        auto item = engine::MenuItem::create(picture, picture, std::move(callback));
        if (!item) return;
        item->setPosition(yomika::windowPoint(x, 0.4f));
        auto menu = engine::Menu::create();
        menu->setPosition(0, 0);
        menu->addItem(item);
        // The tag goes on the menu, not on the item inside it.
        addChild(menu, kButtonZ, tag);
    };
    add("button_ok2.png", 0.3f, kYesMenuTag, [this](engine::MenuItem& b) { resetGame(b); });
    add("button_no2.png", 0.7f, kNoMenuTag, [this](engine::MenuItem& b) { backButton(b); });
}

void MenuGame4Sub2Layer::makeResetMessage1() {
    // Opened again, the page asks once, not once more over the old question.
    std::vector<engine::Node*> old;
    for (const auto& child : children()) {
        if (child->kind() == engine::NodeKind::label) old.push_back(child.get());
    }
    // Removed in a second pass, because taking children away while looping over children() would
    // upset the loop.
    for (engine::Node* label : old)
        removeChild(label);
    if (auto question =
            engine::Label::create(text::resetQuestion, "HGRMB.TTC", yomika::fontSizeFor(22), {},
                                  engine::TextAlign::center)) {
        // Measured on the dialog, not the window, so makeBackGround() has to run before the
        // question is asked.
        question->setPosition(yomika::pointOnPicture(childByTag(kDialogTag), {0.5f, 0.65f}));
        addChild(question, kQuestionZ);
    }
}

// Does nothing while touches are still held; after Yes or No it also puts the buttons back in
// front of the page's own listener.
void MenuGame4Sub2Layer::returnLayer() {
    registerForTouches();
}

void MenuGame4Sub2Layer::resetGame(engine::MenuItem&) {
    stopTouches();
    // The page is not hidden here, only deaf to touches, while the pushed scene runs over it.
    engine::Director::current()->pushScene(makeRestartScene());
}

void MenuGame4Sub2Layer::backButton(engine::MenuItem&) {
    stopTouches();
    setVisible(false);
}

}  // namespace yomika
