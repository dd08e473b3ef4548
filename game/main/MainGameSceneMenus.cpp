// The menu bar, the doll's replies, the level-up and the Back key.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Clock.h"
#include "engine/ui/Menu.h"
#include "game/Host.h"
#include "game/WindowGeometry.h"
#include "game/main/MainGameScene.h"
#include "game/menus/MenuGame1Layer.h"
#include "game/model/SavedKeys.h"
#include "game/overlays/LvUpLayer.h"
#include "game/overlays/MessageLayer.h"

namespace yomika {
namespace {

constexpr int kHighestLevel = 15;
constexpr float kLevelUpParticleSeconds = 6.0f;

// Every menu-bar button shown, or every one replaced by its inactive picture.
void showMenuBar(engine::Node& scene, bool usable) {
    for (int k = 1; k <= 4; ++k) {
        if (engine::Node* button = scene.childByTag(slot::menuButtonTagBase + k))
            button->setVisible(usable);
        if (engine::Node* inactive = scene.childByTag(slot::inactiveButtonTagBase + k))
            inactive->setVisible(!usable);
    }
}

}  // namespace

void MainGameScene::menuButtonOn1(engine::MenuItem&) {
    engine::audio().playEffect("se_button.mp3");
    // A new care menu at every press; the closed ones stay hidden.
    addAt(MenuGame1Layer::create(), slot::careMenu);
    host().hideAdViews();
}

// The records, help-call and others menus come with their pages; until then their buttons
// only click.
void MainGameScene::menuButtonOn2(engine::MenuItem&) {
    engine::audio().playEffect("se_button.mp3");
}

void MainGameScene::menuButtonOn3(engine::MenuItem&) {
    engine::audio().playEffect("se_button.mp3");
}

void MainGameScene::menuButtonOn4(engine::MenuItem&) {
    engine::audio().playEffect("se_button.mp3");
}

void MainGameScene::returning() {
    host().showAdViews();
}

void MainGameScene::keyBackClicked() {
    saved::set(saved::lastLoginTime, engine::clock().now());
    saved::set(saved::lastBlackCretureCount, creatureCount);
    // Whether the player leaves is the host's question; it ends the game through
    // finishGame.
    host().originalAd();
}

void MainGameScene::makeButtonAllon() {
    showMenuBar(*this, true);
}

void MainGameScene::makeButtonAlloff() {
    showMenuBar(*this, false);
}

void MainGameScene::openMessageLayer(SceneSlot where, const char* contentEvent) {
    addAt(MessageLayer::create(), where);
    engine::events().post(contentEvent);
}

void MainGameScene::setLightSwitchEnabled(bool enabled) {
    if (auto* menu = dynamic_cast<engine::Menu*>(childByTag(slot::lightSwitch.tag)))
        menu->setEnabled(enabled);
}

void MainGameScene::messageLayerOn() {
    saved::set(saved::dollState, 0);
    openMessageLayer(slot::messageLayer, "makeGoodMessage");
    setLightSwitchEnabled(true);
}

void MainGameScene::messageLayerOnContinue() {
    // The offering was accepted; the haircut is still wanted.
    saved::set(saved::dollState, 2);
    openMessageLayer(slot::messageLayer, "makeContinueMessage");
    setLightSwitchEnabled(true);
}

void MainGameScene::messageLayerOnLvUp() {
    // The layer closes at once; closing it with a full bar starts the level-up.
    openMessageLayer(slot::messageLayer, "returnLayer");
    setLightSwitchEnabled(true);
}

void MainGameScene::messageLayerOnMissionClear() {
    openMessageLayer(slot::messageLayer, "missionClearMessage");
    pendingSound = "se_snsvoice1.mp3";
    scheduleOnce(
        "delaySound1", [this] { delaySound1(); }, 1.0f);
    // The mission stopped the music; it comes back after the message.
    pendingBgm = "bgm_basic.mp3";
    scheduleOnce(
        "delayBgm1", [this] { delayBgm1(); }, 4.0f);
}

void MainGameScene::levelUpEvent() {
    scheduleOnce(
        "lvUpEffect", [this] { lvUpEffect(); }, 1.0f);
    saved::set(saved::exe, 0);
    saved::set(saved::exeContent, 0);
    scheduleOnce(
        "makeExpMesUpdate", [this] { makeExpMesUpdate(); }, 6.0f);
    saved::set(saved::level, std::min(saved::get(saved::level) + 1, kHighestLevel));
    scheduleOnce(
        "makeLvUpdate", [this] { makeLvUpdate(); }, 6.0f);
    scheduleOnce(
        "makeExpGaugeUpdate", [this] { makeExpGaugeUpdate(); }, 6.0f);
    addAt(LvUpLayer::create(), slot::levelUpLayer);
}

void MainGameScene::lvUpEffect() {
    engine::audio().playEffect("se_levelup.mp3");
    auto particles = engine::ParticleSystem::create("lvupeffect.plist");
    if (!particles) return;
    particles->setPosition(yomika::windowPoint(0.5f, 0.6f));
    particles->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLevelUpParticleSeconds), engine::RemoveSelf::create()}));
    addAt(particles, slot::levelUpParticles);
}

}  // namespace yomika
