#include "game/room/LightSwitch.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "game/Events.h"
#include "game/WindowGeometry.h"
#include "game/kit/OriginalAnimation.h"
#include "game/model/DollState.h"
#include "game/model/StatusCalcService.h"
#include "game/overlays/PopUpLayer.h"
#include "game/room/Care.h"
#include "game/room/CareRules.h"
#include "game/room/Creatures.h"
#include "game/room/DollRoom.h"
#include "game/room/DollStatus.h"
#include "game/room/MenuBar.h"
#include "game/room/Replies.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

// Above the praise of a prayer (57), below the pop-ups.
constexpr int kHelpCallPraiseZ = 58;

bool hairShows(DollState state) {
    return state == DollState::wantsHairCut || state == DollState::wantsBoth;
}

}  // namespace

// --- Light on and off ------------------------------------------------------------------------

void LightSwitch::showLitRoom() {
    room_.menuBar().setCareButtonUsable(true);
    room_.setVisible(slot::lightSwitch.tag, false);
    // Every dark picture goes, even one left by a light-off in the dark.
    room_.removeAll(slot::darkRoom.tag);
    room_.removeAll(slot::litRoom.tag);
    room_.dollRoom().makeBackGround1();
}

void LightSwitch::darkenRoom() {
    room_.menuBar().makeButtonAllon();
    room_.menuBar().setCareButtonUsable(false);
    room_.removeAll(slot::litRoom.tag);
    // A light-off in a room already dark (a creature driven away there, say) must not stack
    // a second dark picture that the next light-on would leave behind.
    if (!room_.find(slot::darkRoom.tag)) room_.dollRoom().makeBackGround();
    room_.setVisible(slot::lightSwitch.tag, true);
}

void LightSwitch::switchLiteOff() {
    lightOn_ = false;
    engine::audio().playEffect("se_lightoff.mp3");
    const DollState state = dollState();
    room_.remove(slot::doll.tag);
    room_.creatures().retireCreatures();
    if (state == DollState::wantsBoth) room_.dollRoom().removeHair();
    darkenRoom();

    Replies& replies = room_.replies();
    if (room_.missionCleared()) {
        room_.startOnce(
            "messageLayerOnMissionClear", [&replies] { replies.messageLayerOnMissionClear(); },
            1.0f);
        room_.setMissionCleared(false);
        return;
    }

    // Each reply enables the switch again when it opens.
    setSwitchEnabled(false);
    if (state == DollState::wantsBoth) {
        room_.startOnce(
            "messageLayerOnContinue", [&replies] { replies.messageLayerOnContinue(); }, 1.0f);
    } else if (state == DollState::content) {
        room_.startOnce(
            "messageLayerOnLvUp", [&replies] { replies.messageLayerOnLvUp(); }, 1.0f);
        return;
    } else {
        room_.startOnce(
            "messageLayerOn", [&replies] { replies.messageLayerOn(); }, 1.0f);
    }
    room_.status().resetCount();
    saved::set(saved::eventOutBreakTime, StatusCalcService::create()->eventOutBreakCalc());
}

void LightSwitch::switchLiteOffAfter(float delay) {
    room_.startOnce(
        "switchLiteOff", [this] { switchLiteOff(); }, delay);
}

void LightSwitch::setSwitchEnabled(bool enabled) {
    if (auto* menu = dynamic_cast<engine::Menu*>(room_.find(slot::lightSwitch.tag)))
        menu->setEnabled(enabled);
}

// --- The photograph for a help call ----------------------------------------------------------

void LightSwitch::switchLiteOnScreenShot() {
    room_.setVisible(slot::eventBanner.tag, false);
    engine::events().post(event::MenuGame3LayersubMenuButtonOn5);
    if (lightOn_) return;

    room_.dollRoom().makeDoll();
    // The hair is built for the picture only: the haircut's count must not move.
    Care& care = room_.care();
    const int cutsBefore = care.hairCutCount();
    room_.dollRoom().makeHair();
    care.setHairCutCount(cutsBefore);
    showLitRoom();
}

void LightSwitch::switchLiteOffScreenShot() {
    room_.setVisible(slot::eventBanner.tag, true);
    if (lightOn_) return;

    room_.remove(slot::doll.tag);
    if (hairShows(dollState())) room_.dollRoom().removeHair();
    darkenRoom();
}

// --- Help-call rewards -----------------------------------------------------------------------

void LightSwitch::snsSuccessEvent() {
    touchLocked_ = true;
    // The reward ends whatever the doll wanted, a haircut begun in the lit room included; its
    // count must not carry over into the next haircut and finish it before a single cut.
    room_.care().setHairCutCount(0);
    room_.setVisible(slot::lightSwitch.tag, false);
    room_.menuBar().makeButtonAlloff();

    room_.startOnce(
        "snsSuccessEffect", [this] { snsSuccessEffect(); }, 0.0f);
    DollStatus& status = room_.status();
    room_.startOnce(
        "goodStatusUpdate4", [&status] { status.goodStatusUpdate4(); }, 4.0f);
    Replies& replies = room_.replies();
    if (lightOn_) {
        // Both in the same frame, in the order asked: the voice while the room is still lit,
        // then the light-off, which leaves the care button out of reach in the dark.
        room_.startOnce(
            "snsSuccessVoice", [this] { snsSuccessVoice(); }, 5.0f);
        room_.startOnce(
            "switchLiteOffSnsSuccess", [this] { switchLiteOffSnsSuccess(); }, 5.0f);
    } else {
        room_.startOnce(
            "messageLayerOn", [&replies] { replies.messageLayerOn(); }, 5.0f);
        room_.startOnce(
            "snsSuccessVoice", [this] { snsSuccessVoice(); }, 6.0f);
    }
}

void LightSwitch::snsSuccessEffect() {
    engine::audio().playEffect("se_pray.mp3");
    auto particles = engine::ParticleSystem::create("prayeffect2.plist");
    if (!particles) return;
    particles->setScale(care::kPraiseScale);
    particles->setPosition(yomika::windowPoint(0.5f, 0.5f));
    particles->runAction(engine::Sequence::create(
        {OriginalAnimation::GoodEffectAnimation(), engine::RemoveSelf::create()}));
    room_.place(particles, {slot::prayParticlesTag, kHelpCallPraiseZ});
}

void LightSwitch::snsSuccessVoice() {
    engine::audio().playEffect("se_snsvoice1.mp3");
    touchLocked_ = false;
    // The menu bar keeps the care button out of reach while the room is dark.
    room_.menuBar().makeButtonAllon();
    if (!lightOn_) room_.setVisible(slot::lightSwitch.tag, true);
}

void LightSwitch::switchLiteOffSnsSuccess() {
    lightOn_ = false;
    engine::audio().playEffect("se_lightoff.mp3");
    room_.remove(slot::doll.tag);
    if (hairShows(dollState())) room_.dollRoom().removeHair();
    darkenRoom();
    Replies& replies = room_.replies();
    room_.startOnce(
        "messageLayerOn", [&replies] { replies.messageLayerOn(); }, 2.0f);
}

void LightSwitch::snsErrorMessage1() {
    room_.place(PopUpLayer::create(), slot::helpCallPopUp);
    engine::events().post(event::makePopUpMessage4);
}

void LightSwitch::sutraChant() {
    touchLocked_ = true;
    room_.menuBar().makeButtonAlloff();
    room_.setVisible(slot::lightSwitch.tag, false);
    engine::events().post(event::MenuGame3LayersubMenuButtonOn5);
    engine::audio().stopMusic();
    engine::audio().playEffect("se_okyou.mp3");

    room_.startOnce(
        "snsSuccessEvent", [this] { snsSuccessEvent(); }, 8.0f);
    room_.playMusicLater("bgm_basic.mp3", 13.0f);
}

void LightSwitch::describe(engine::JsonWriter& out) const {
    out.member("lightOn", lightOn_);
    out.member("touchLocked", touchLocked_);
}

}  // namespace yomika
