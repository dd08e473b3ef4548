#include "game/overlays/LetterPopUpLayer.h"

#include <cstdint>
#include <iterator>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/Events.h"
#include "game/WindowGeometry.h"
#include "game/kit/NextScenes.h"
#include "game/overlays/ModalOverlay.h"

namespace yomika {
namespace {

constexpr int kBackdropZ = 3;
constexpr int kOkMenuZ = 5;
constexpr int kLetterZ = 9;
constexpr std::uint8_t kBackdropOpacity = 200;
constexpr const char* kButtonSound = "se_button.mp3";
// The last letter: the ending picture, its sound after 3 s, the finish scene after 6 s.
constexpr const char* kEndingPicture = "ending3image2.png";
constexpr const char* kEndingSound = "se_ending3a.mp3";
constexpr float kEndingSoundAfter = 3.0f;
constexpr float kFinishAfter = 6.0f;
constexpr float kFinishFadeSeconds = 1.0f;
// The picture of each letter event, from letteralbumPop1: the letter of level N comes with
// event N - 1.
constexpr const char* kLetterPictures[] = {
    "letter2.png", "letter3.png", "letter4.png",  "letter5.png",  "letter6.png",  "letter7.png",
    "letter8.png", "letter9.png", "letter10.png", "letter11.png", "letter12.png",
};

}  // namespace

engine::RefPtr<LetterPopUpLayer> LetterPopUpLayer::create() {
    return createWithSetUp(new LetterPopUpLayer());
}

engine::RefPtr<engine::Scene> LetterPopUpLayer::scene() {
    return wrapInScene(create());
}

bool LetterPopUpLayer::init() {
    claimTouches();
    engine::audio().preloadEffect(kButtonSound);

    engine::EventCenter& events = engine::events();
    events.subscribe(this, event::letteralbumPop1, [this] { makeMenulv(1); });
    events.subscribe(this, event::letteralbumPop2, [this] { makeMenulv(2); });
    events.subscribe(this, event::letteralbumPop3, [this] { makeMenulv(3); });
    events.subscribe(this, event::letteralbumPop4, [this] { makeMenulv(4); });
    events.subscribe(this, event::letteralbumPop5, [this] { makeMenulv(5); });
    events.subscribe(this, event::letteralbumPop6, [this] { makeMenulv(6); });
    events.subscribe(this, event::letteralbumPop7, [this] { makeMenulv(7); });
    events.subscribe(this, event::letteralbumPop8, [this] { makeMenulv(8); });
    events.subscribe(this, event::letteralbumPop9, [this] { makeMenulv(9); });
    events.subscribe(this, event::letteralbumPop10, [this] { makeMenulv(10); });
    events.subscribe(this, event::letteralbumPop11, [this] { makeMenulv(11); });
    events.subscribe(this, event::letteralbumPop12, [this] { makeMenulv12(); });

    if (auto backdrop = engine::Sprite::create("background0.png")) {
        backdrop->setPosition(yomika::windowPoint(0.5f, 0.5f));
        backdrop->setOpacity(kBackdropOpacity);
        addChild(backdrop, kBackdropZ, kBackdropTag);
    }
    return true;
}

void LetterPopUpLayer::claimTouches() {
    // Already taking them, it keeps its place before the older OK buttons.
    if (hasTouchListener()) return;
    // A tap beside OK does nothing; it only must not reach the room.
    modal::claimTouches(*this, [](const engine::Touch&) {});
}

void LetterPopUpLayer::makeMenulv(int n) {
    if (n < 1 || n > static_cast<int>(std::size(kLetterPictures))) return;
    claimTouches();
    if (auto letter = engine::Sprite::create(kLetterPictures[n - 1])) {
        letter->setPosition(yomika::windowPoint(0.55f, 0.65f));
        addChild(letter, kLetterZ, kLetterTag);
    }
    auto ok = engine::MenuItem::create("button_ok.png", "button_ok.png",
                                       [this](engine::MenuItem&) { subMenuButtonOn5(); });
    if (!ok) return;
    ok->setPosition(yomika::windowPoint(0.5f, 0.35f));
    // Added after the layer took the touches, so this button is served before the layer.
    auto menu = engine::Menu::create();
    menu->setPosition({0, 0});
    menu->addItem(ok, 0, kOkButtonTag);
    addChild(menu, kOkMenuZ);
}

void LetterPopUpLayer::makeMenulv12() {
    claimTouches();
    if (auto picture = engine::Sprite::create(kEndingPicture)) {
        picture->setPosition(yomika::windowPoint(0.55f, 0.5f));
        addChild(picture, kLetterZ, kLetterTag);
    }
    // No button: the ending takes its time and cannot be closed.
    scheduleOnce(
        "makeEndingSE", [] { makeEndingSE(); }, kEndingSoundAfter);
    scheduleOnce(
        "subMenuButtonOn5a", [this] { subMenuButtonOn5a(); }, kFinishAfter);
}

void LetterPopUpLayer::makeEndingSE() {
    engine::audio().playEffect(kEndingSound);
}

void LetterPopUpLayer::subMenuButtonOn5a() {
    clearTouchListener();
    if (engine::Director* director = engine::Director::current())
        director->replaceScene(makeFinishScene(), kFinishFadeSeconds);
    // The new finish scene is subscribed by now and answers with the true ending's picture.
    engine::events().post(event::makeTrueEndingMessage);
}

void LetterPopUpLayer::subMenuButtonOn5() {
    engine::audio().playEffect(kButtonSound);
    // Kept in the room, hidden: the next letter shows it again.
    modal::close(*this, event::returning);
}

}  // namespace yomika
