// The two kinds of care: an offering followed by fifteen prayers, and a haircut with scissors
// dragged over the doll. An action the doll does not need is answered with a refusal.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Host.h"
#include "game/WindowGeometry.h"
#include "game/main/MainGameScene.h"
#include "game/main/OriginalAnimation.h"
#include "game/model/SavedKeys.h"

namespace yomika {
namespace {

constexpr int kPrayersPerOffering = 15;
constexpr int kLastCut = 10;
constexpr int kPrayZ = 39;
constexpr int kPraiseZ = 57;
constexpr float kPrayFadeSeconds = 2.0f;
constexpr float kHairCutFadeSeconds = 1.0f;
constexpr float kPraiseScale = 1.4f;
// The care is counted 4 s after it ends, and the light goes off a second later.
constexpr float kCareCountedAfter = 4.0f;
constexpr float kLightOffAfter = 5.0f;
// A gauge above this shows the brighter prayer.
constexpr int kBrightPrayerGauge = 70;
constexpr int kPrayerGaugeDefault = 80;

enum DollState { wantsNothing = 0, wantsOffering = 1, wantsHairCut = 2, wantsBoth = 3 };

engine::RefPtr<engine::ParticleSystem> prayerParticles() {
    const bool bright = saved::get(saved::dollGauge, kPrayerGaugeDefault) > kBrightPrayerGauge;
    return engine::ParticleSystem::create(bright ? "prayeffect.plist" : "prayeffect2.plist");
}

// The prayer grows as the prayer goes on; past the last press it stays where it was made.
void placePrayer(engine::Node& particles, int prayCount) {
    if (prayCount > kPrayersPerOffering) return;
    particles.setPosition(yomika::windowPoint(0.5f, 0.5f));
    if (prayCount > 10) {
        particles.setScale(1.4f);
    } else if (prayCount > 3) {
        particles.setScale(1.2f);
    }
}

}  // namespace

void MainGameScene::offering() {
    host().showAdViews();
    switch (saved::get(saved::dollState)) {
        case wantsNothing:
            openMessageLayer(slot::careReplyLayer, "makeNormalMessage");
            return;
        case wantsOffering:
        case wantsBoth:
            makeButtonAlloff();
            // One pray button at a time, however often the offering is asked for.
            if (!childByTag(slot::prayButton.tag)) makePray();
            prayMode = true;
            return;
        default:
            openMessageLayer(slot::careReplyLayer, "makeNoGoodMessage");
            return;
    }
}

void MainGameScene::prayButtonOn(engine::MenuItem&) {
    ++prayCount;
    if (prayCount < kPrayersPerOffering) {
        prayEffect();
        return;
    }
    goodEffect();
    removeChildByTag(slot::prayButton.tag);
    if (saved::get(saved::dollState) == wantsBoth) {
        // The gauge stays low: she still wants her haircut after this.
        scheduleOnce(
            "goodStatusUpdate2", [this] { goodStatusUpdate2(); }, kCareCountedAfter);
    } else {
        scheduleOnce(
            "goodStatusUpdate", [this] { goodStatusUpdate(); }, kCareCountedAfter);
    }
    scheduleOnce(
        "switchLiteOff", [this] { switchLiteOff(); }, kLightOffAfter);
    prayCount = 0;
    prayMode = false;
}

void MainGameScene::prayEffect() {
    engine::audio().playEffect("se_pray.mp3");
    auto particles = prayerParticles();
    if (!particles) return;
    placePrayer(*particles, prayCount);
    particles->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kPrayFadeSeconds), engine::RemoveSelf::create()}));
    addChild(particles, kPrayZ, slot::prayParticlesTag);
}

void MainGameScene::goodEffect() {
    engine::audio().playEffect("se_pray.mp3");
    auto particles = prayerParticles();
    if (!particles) return;
    particles->setScale(kPraiseScale);
    particles->setPosition(yomika::windowPoint(0.5f, 0.5f));
    particles->runAction(engine::Sequence::create(
        {OriginalAnimation::GoodEffectAnimation(), engine::RemoveSelf::create()}));
    addChild(particles, kPraiseZ, slot::prayParticlesTag);
}

void MainGameScene::cutHairing() {
    host().showAdViews();
    switch (saved::get(saved::dollState)) {
        case wantsNothing:
            openMessageLayer(slot::careReplyLayer, "makeNormalMessage");
            return;
        case wantsHairCut:
            makeButtonAlloff();
            scissorsMode = true;
            return;
        default:
            // A doll that wants both has her offering first.
            openMessageLayer(slot::careReplyLayer, "makeNoGoodMessage");
            return;
    }
}

void MainGameScene::makeScissor(engine::Vec2 point) {
    // One pair in the room at a time, even if a touch never ended.
    removeScissors();
    auto scissors = engine::Sprite::create("hasami1.png");
    if (!scissors) return;
    scissors->setPosition(point);
    addAt(scissors, slot::scissors);
}

void MainGameScene::removeScissors() {
    while (engine::Node* scissors = childByTag(slot::scissors.tag))
        removeChild(scissors);
}

void MainGameScene::hairCutEffect(engine::Vec2 point) {
    auto particles = engine::ParticleSystem::create("particleHairTexture.plist");
    if (!particles) return;
    particles->setPosition(point);
    particles->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kHairCutFadeSeconds), engine::RemoveSelf::create()}));
    addAt(particles, slot::hairCutParticles);
}

void MainGameScene::cutHairCount() {
    ++hairCutCount;
    engine::audio().playEffect("se_haircut.mp3");
    // Cuts 7 to 10 take the hair away from the longest picture (tag 10) to the shortest (7).
    if (hairCutCount >= 7 && hairCutCount <= kLastCut) {
        if (engine::Node* hair = childByTag(slot::hair5.tag + 7 - hairCutCount))
            hair->setVisible(false);
    }
}

void MainGameScene::finishHairCut() {
    scissorsMode = false;
    removeScissors();
    scheduleOnce(
        "goodStatusUpdate", [this] { goodStatusUpdate(); }, kCareCountedAfter);
    // The buttons and the light-off come in the same frame, in the order asked: the buttons
    // first, so that the light-off leaves the care button out of reach in the dark.
    scheduleOnce(
        "makeButtonAllon", [this] { makeButtonAllon(); }, kLightOffAfter);
    scheduleOnce(
        "switchLiteOff", [this] { switchLiteOff(); }, kLightOffAfter);
    goodEffect();
}

}  // namespace yomika
