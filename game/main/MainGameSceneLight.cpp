// The light switch, the short lighting for the help-call photograph, and the rewards of a
// help call and of the sutra.
#include <filesystem>
#include <system_error>

#include "engine/actions/Actions.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "game/WindowGeometry.h"
#include "game/main/MainGameScene.h"
#include "game/main/OriginalAnimation.h"
#include "game/model/DollGameActionService.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"
#include "game/overlays/PopUpLayer.h"

namespace yomika {
namespace {

constexpr const char* kScreenShotFile = "screenshot.jpg";
constexpr float kPraiseScale = 1.4f;
// Above the praise of a prayer (57), below the pop-ups.
constexpr int kHelpCallPraiseZ = 58;

void setVisibleByTag(engine::Node& scene, int tag, bool visible) {
    if (engine::Node* node = scene.childByTag(tag)) node->setVisible(visible);
}

void removeAllByTag(engine::Node& scene, int tag) {
    while (scene.childByTag(tag))
        scene.removeChildByTag(tag);
}

void removeHair(engine::Node& scene) {
    for (const SceneSlot hair : {slot::hair5, slot::hair4, slot::hair3, slot::hair2})
        scene.removeChildByTag(hair.tag);
}

// The care menu can be opened only in the lit room; its inactive picture stands in the dark.
void setCareButtonUsable(engine::Node& scene, bool usable) {
    setVisibleByTag(scene, slot::inactiveButtonTagBase + 1, !usable);
    setVisibleByTag(scene, slot::menuButtonTagBase + 1, usable);
}

// The room as every light-off leaves it: the buttons back, the care button out of reach, the
// dark picture and the switch. A light-off in a room already dark (a creature driven away
// there, say) must not stack a second dark picture that the next light-on would leave behind.
void darkenRoom(MainGameScene& scene) {
    scene.makeButtonAllon();
    setCareButtonUsable(scene, false);
    removeAllByTag(scene, slot::litRoom.tag);
    if (!scene.childByTag(slot::darkRoom.tag)) scene.makeBackGround();
    setVisibleByTag(scene, slot::lightSwitch.tag, true);
}

}  // namespace

// --- Light on and off ------------------------------------------------------------------------

void MainGameScene::switchLiteOn(engine::MenuItem&) {
    specialCreatures = engine::randomDraw() % 3 == 2;
    lightOn = true;
    creaturesActive = false;

    switch (DollGameActionService::create()->endingCheck()) {
        case 1:
            endingEvent1();
            break;
        case 2:
            endingEvent2();
            break;
        case 3:
            endingEvent3();
            break;
        default:
            break;
    }
    const int state = saved::get(saved::dollState);

    retireCreatures();
    if (state == 0) {
        // The creatures that gathered come back at once.
        creaturesActive = true;
        levelUpPending = false;
        makeBlackCreatureContinue(creatureCount);
        if (DollGameActionService::create()->curseMissionCheck() != 0) makeLetter();
    }

    engine::audio().playEffect("se_switch.mp3");
    makeDoll();
    makeHair();
    setCareButtonUsable(*this, true);
    setVisibleByTag(*this, slot::lightSwitch.tag, false);
    // Every dark picture goes, even one left by a light-off in the dark.
    removeAllByTag(*this, slot::darkRoom.tag);
    removeAllByTag(*this, slot::litRoom.tag);
    makeBackGround1();

    makeMisson2Background();
    makeMisson3Background();
    makeMisson4Background();
    makeMisson5Background();
    makeMisson6Background();
    makeMisson7Background();
    makeMisson8Background();
    makeMisson9Background();
    makeMisson10Background();
    makeMisson11Background();
    makeMisson12Background();

    if (tutorialStep[2]) {
        scheduleOnce(
            "tutorialEvent2", [this] { tutorialEvent2(); }, 0.0f);
    } else if (tutorialStep[4]) {
        scheduleOnce(
            "tutorialEvent4", [this] { tutorialEvent4(); }, 0.0f);
    } else if (tutorialStep[6]) {
        scheduleOnce(
            "tutorialEvent6", [this] { tutorialEvent6(); }, 0.0f);
    } else if (!tutorialStep[7] && tutorialStep[8]) {
        scheduleOnce(
            "tutorialEvent8", [this] { tutorialEvent8(); }, 0.0f);
    }

    const bool endingPending = ending1Pending || ending2Pending || ending3Pending;
    if (saved::get(saved::dollGauge) < 1 && !endingPending) gameOverEvent();

    if (ending1Pending) {
        makeButtonAlloff();
        if (engine::Node* overlay = childByTag(slot::ending1aLayer.tag)) {
            overlay->setVisible(true);
        } else {
            makeEnding1aLayer();
        }
    } else if (ending2Pending) {
        engine::audio().stopMusic();
        endingEvent2a();
    } else if (ending3Pending) {
        engine::audio().stopMusic();
        endingEvent3a();
    }
}

void MainGameScene::switchLiteOff() {
    lightOn = false;
    engine::audio().playEffect("se_lightoff.mp3");
    const int state = saved::get(saved::dollState);
    removeChildByTag(slot::doll.tag);
    retireCreatures();
    if (state == 3) removeHair(*this);
    darkenRoom(*this);

    if (missionCleared) {
        scheduleOnce(
            "messageLayerOnMissionClear", [this] { messageLayerOnMissionClear(); }, 1.0f);
        missionCleared = false;
        return;
    }

    // Each reply enables the switch again when it opens.
    setLightSwitchEnabled(false);
    if (state == 3) {
        scheduleOnce(
            "messageLayerOnContinue", [this] { messageLayerOnContinue(); }, 1.0f);
    } else if (state == 0) {
        scheduleOnce(
            "messageLayerOnLvUp", [this] { messageLayerOnLvUp(); }, 1.0f);
        return;
    } else {
        scheduleOnce(
            "messageLayerOn", [this] { messageLayerOn(); }, 1.0f);
    }
    secondsSinceStatus = 0;
    saved::set(saved::eventOutBreakTime, StatusCalcService::create()->eventOutBreakCalc());
}

// --- The photograph for a help call ----------------------------------------------------------

void MainGameScene::switchLiteOnScreenShot() {
    setVisibleByTag(*this, slot::eventBanner.tag, false);
    engine::events().post("MenuGame3LayersubMenuButtonOn5");
    if (lightOn) return;

    makeDoll();
    // The hair is built for the picture only: the haircut's count must not move.
    const int cutsBefore = hairCutCount;
    makeHair();
    hairCutCount = cutsBefore;
    setCareButtonUsable(*this, true);
    setVisibleByTag(*this, slot::lightSwitch.tag, false);
    removeAllByTag(*this, slot::darkRoom.tag);
    removeAllByTag(*this, slot::litRoom.tag);
    makeBackGround1();
}

void MainGameScene::switchLiteOffScreenShot() {
    setVisibleByTag(*this, slot::eventBanner.tag, true);
    if (lightOn) return;

    removeChildByTag(slot::doll.tag);
    const int state = saved::get(saved::dollState);
    if (state == 2 || state == 3) removeHair(*this);
    darkenRoom(*this);
}

bool MainGameScene::saveScreenShot() {
    engine::Runtime* runtime = engine::Runtime::current();
    if (!runtime || runtime->dataDir().empty()) {
        YK_LOG_WARN("cannot save %s: there is no data directory", kScreenShotFile);
        return false;
    }
    const std::filesystem::path file = runtime->dataDir() / kScreenShotFile;
    engine::Director* director = engine::Director::current();
    engine::Scene* scene = director ? director->runningScene() : nullptr;
    engine::Renderer* renderer = director ? director->renderer() : nullptr;
    if (scene && renderer && renderer->saveNodeImage(*scene, file)) return true;

    // An older picture shows another moment of the room; better no picture than that one.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (!scene || !renderer) YK_LOG_WARN("cannot save %s: nothing is drawn", file.c_str());
    return false;
}

// --- Help-call rewards -----------------------------------------------------------------------

void MainGameScene::snsSuccessEvent() {
    touchLocked = true;
    // The reward ends whatever the doll wanted, a haircut begun in the lit room included; its
    // count must not carry over into the next haircut and finish it before a single cut.
    hairCutCount = 0;
    setVisibleByTag(*this, slot::lightSwitch.tag, false);
    makeButtonAlloff();

    scheduleOnce(
        "snsSuccessEffect", [this] { snsSuccessEffect(); }, 0.0f);
    scheduleOnce(
        "goodStatusUpdate4", [this] { goodStatusUpdate4(); }, 4.0f);
    if (lightOn) {
        // Both in the same frame, in the order asked: the voice while the room is still lit,
        // then the light-off, which leaves the care button out of reach in the dark.
        scheduleOnce(
            "snsSuccessVoice", [this] { snsSuccessVoice(); }, 5.0f);
        scheduleOnce(
            "switchLiteOffSnsSuccess", [this] { switchLiteOffSnsSuccess(); }, 5.0f);
    } else {
        scheduleOnce(
            "messageLayerOn", [this] { messageLayerOn(); }, 5.0f);
        scheduleOnce(
            "snsSuccessVoice", [this] { snsSuccessVoice(); }, 6.0f);
    }
}

void MainGameScene::snsSuccessEffect() {
    engine::audio().playEffect("se_pray.mp3");
    auto particles = engine::ParticleSystem::create("prayeffect2.plist");
    if (!particles) return;
    particles->setScale(kPraiseScale);
    particles->setPosition(yomika::windowPoint(0.5f, 0.5f));
    particles->runAction(engine::Sequence::create(
        {OriginalAnimation::GoodEffectAnimation(), engine::RemoveSelf::create()}));
    addChild(particles, kHelpCallPraiseZ, slot::prayParticlesTag);
}

void MainGameScene::snsSuccessVoice() {
    engine::audio().playEffect("se_snsvoice1.mp3");
    touchLocked = false;
    makeButtonAllon();
    if (!lightOn) setVisibleByTag(*this, slot::lightSwitch.tag, true);
}

void MainGameScene::switchLiteOffSnsSuccess() {
    lightOn = false;
    engine::audio().playEffect("se_lightoff.mp3");
    removeChildByTag(slot::doll.tag);
    const int state = saved::get(saved::dollState);
    if (state == 2 || state == 3) removeHair(*this);
    darkenRoom(*this);
    scheduleOnce(
        "messageLayerOn", [this] { messageLayerOn(); }, 2.0f);
}

void MainGameScene::snsErrorMessage1() {
    addAt(PopUpLayer::create(), slot::helpCallPopUp);
    engine::events().post("makePopUpMessage4");
}

void MainGameScene::sutraChant() {
    touchLocked = true;
    makeButtonAlloff();
    setVisibleByTag(*this, slot::lightSwitch.tag, false);
    engine::events().post("MenuGame3LayersubMenuButtonOn5");
    engine::audio().stopMusic();
    engine::audio().playEffect("se_okyou.mp3");

    scheduleOnce(
        "snsSuccessEvent", [this] { snsSuccessEvent(); }, 8.0f);
    pendingBgm = "bgm_basic.mp3";
    scheduleOnce(
        "delayBgm1", [this] { delayBgm1(); }, 13.0f);
}

}  // namespace yomika
