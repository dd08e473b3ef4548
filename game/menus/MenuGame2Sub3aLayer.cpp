/*
 * Shows one letter picture at a time and can set off the seventh curse. An album event leads to
 * makeMenulv, which clears the previous letter, then adds the picture, perhaps the mark, and the
 * OK button. The mark node doubles as state: touchBegan acts only while it is a child of this
 * layer. OK clears the letter and hides the view, which stays subscribed for the next event.
 */
#include "game/menus/MenuGame2Sub3aLayer.h"

#include <cstdio>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Sprite.h"
#include "game/Events.h"
#include "game/WindowGeometry.h"
#include "game/model/SavedKeys.h"

namespace yomika {
namespace {

// Both the upper bound in makeMenulv and the number of the ending's letter, so a letter added
// before the ending's one moves that picture as well.
constexpr int kLetters = 12;
constexpr std::uint8_t kBackdropOpacity = 200;
constexpr const char* kCurseSound = "se_cursemissonse1.mp3";

// Letters 1 to 11 are the pictures of the letters read at levels 2 to 12; the twelfth is the
// one the third ending leaves.
std::string letterPicture(int letter) {
    if (letter == kLetters) return "ending3image2.png";
    char name[32];
    // File numbers run one ahead of the records: letter 3 gives "letter4.png". The longest name,
    // "letter12.png", fits the buffer with room to spare.
    std::snprintf(name, sizeof name, "letter%d.png", letter + 1);
    return name;
}

}  // namespace

engine::RefPtr<MenuGame2Sub3aLayer> MenuGame2Sub3aLayer::create() {
    return createWithSetUp(new MenuGame2Sub3aLayer());
}

engine::RefPtr<engine::Scene> MenuGame2Sub3aLayer::scene() {
    return wrapInScene(create());
}

// The handlers capture this, so they must not outlive the layer.
MenuGame2Sub3aLayer::~MenuGame2Sub3aLayer() {
    engine::events().unsubscribeAll(this);
}

bool MenuGame2Sub3aLayer::init() {
    setUpMenuLayer();
    // Loaded ahead so that the sound can start at once when the mark is touched.
    engine::audio().preloadEffect(kCurseSound);
    auto& events = engine::events();
    events.subscribe(this, event::letteralbum1, [this] { makeMenulv(1); });
    events.subscribe(this, event::letteralbum2, [this] { makeMenulv(2); });
    events.subscribe(this, event::letteralbum3, [this] { makeMenulv(3); });
    events.subscribe(this, event::letteralbum4, [this] { makeMenulv(4); });
    events.subscribe(this, event::letteralbum5, [this] { makeMenulv(5); });
    events.subscribe(this, event::letteralbum6, [this] { makeMenulv(6); });
    events.subscribe(this, event::letteralbum7, [this] { makeMenulv(7); });
    events.subscribe(this, event::letteralbum8, [this] { makeMenulv(8); });
    events.subscribe(this, event::letteralbum9, [this] { makeMenulv(9); });
    events.subscribe(this, event::letteralbum10, [this] { makeMenulv(10); });
    events.subscribe(this, event::letteralbum11, [this] { makeMenulv(11); });
    events.subscribe(this, event::letteralbum12, [this] { makeMenulv(12); });
    makeBackGround();
    return true;
}

void MenuGame2Sub3aLayer::makeBackGround() {
    if (auto backdrop = engine::Sprite::create("background0.png")) {
        backdrop->setPosition(windowPoint(0.5f, 0.5f));
        backdrop->setOpacity(kBackdropOpacity);
        addChild(backdrop, 3, kBackdropTag);
    }
}

// The list holds plain pointers to children, so it is emptied as soon as they are removed;
// otherwise the next call would use nodes that may be gone. The mark is not in the list and goes
// by its tag.
void MenuGame2Sub3aLayer::clearLetter() {
    for (engine::Node* node : letter_)
        removeChild(node);
    letter_.clear();
    removeChildByTag(kMission7ObjectTag);
}

void MenuGame2Sub3aLayer::makeMenulv(int letter) {
    // A number outside 1 to 12 leaves the letter on show, the touches and shownEntry_ as they
    // were.
    if (letter < 1 || letter > kLetters) return;
    registerForTouches();
    clearLetter();
    shownEntry_ = letter;

    if (auto picture = engine::Sprite::create(letterPicture(letter))) {
        picture->setPosition(windowPoint(0.55f, 0.65f));
        letter_.push_back(picture.get());
        addChild(picture, kPictureZ, kPictureTag);
    }
    // Both conditions are needed: another letter never gets the mark, and the third shows it only
    // while the flag is set. Closing the letter does not touch the flag, so an untouched mark is
    // back at the next opening.
    if (letter == kCursedLetter && saved::get(saved::curse7LetterFlag)) {
        if (auto mark = engine::Sprite::create("cursemission7item1.png")) {
            mark->setPosition(windowPoint(0.65f, 0.75f));
            addChild(mark, kMission7ObjectZ, kMission7ObjectTag);
        }
    }
    if (engine::Menu* ok = addButton("button_ok.png", "button_ok.png", windowPoint(0.5f, 0.35f),
                                     kCloseButtonTag, 5, engine::Node::kNoTag,
                                     [this](engine::MenuItem& b) { subMenuButtonOn5(b); }))
        letter_.push_back(ok);
}

// Undoes the touch registration made by makeMenulv, so the hidden view no longer takes touches.
// shownEntry_ keeps the number of the last letter.
void MenuGame2Sub3aLayer::subMenuButtonOn5(engine::MenuItem&) {
    stopTouches();
    engine::audio().playEffect("se_button.mp3");
    clearLetter();
    setVisible(false);
}

void MenuGame2Sub3aLayer::touchBegan(const engine::Touch&) {
    // Without a mark a touch does nothing. The mark is removed first, so a second touch cannot set
    // the curse off again.
    if (!childByTag(kMission7ObjectTag)) return;
    removeChildByTag(kMission7ObjectTag);
    // The curse moves from waiting to active before the event goes out, so a handler that reads
    // the saved flags finds the new state.
    saved::set(saved::curse7LetterFlag, false);
    saved::set(saved::curse7curseFlag, true);
    engine::audio().playEffect(kCurseSound);
    engine::events().post(event::curseMission7Event);
}

}  // namespace yomika
