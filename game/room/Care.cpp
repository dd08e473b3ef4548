#include "game/room/Care.h"

#include <algorithm>
#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "game/Events.h"
#include "game/Host.h"
#include "game/WindowGeometry.h"
#include "game/kit/OriginalAnimation.h"
#include "game/kit/RoomNodes.h"
#include "game/model/DollState.h"
#include "game/room/CareRules.h"
#include "game/room/DollStatus.h"
#include "game/room/LightSwitch.h"
#include "game/room/MenuBar.h"
#include "game/room/Replies.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

constexpr int kPrayersPerOffering = 15;
constexpr int kPrayZ = 39;
constexpr int kPraiseZ = 57;
constexpr float kPrayFadeSeconds = 2.0f;
constexpr float kHairCutFadeSeconds = 1.0f;
constexpr float kCutInterval = 1.0f;
// The care is counted 4 s after it ends, and the light goes off a second later.
constexpr float kCareCountedAfter = 4.0f;
constexpr float kLightOffAfter = 5.0f;
// A gauge above this shows the brighter prayer.
constexpr int kBrightPrayerGauge = 70;
constexpr int kPrayerGaugeDefault = 80;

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

void Care::offering() {
    host().showAdViews();
    switch (dollState()) {
        case DollState::content:
            room_.replies().openMessageLayer(slot::careReplyLayer, event::makeNormalMessage);
            return;
        case DollState::wantsOffering:
        case DollState::wantsBoth:
            room_.menuBar().makeButtonAlloff();
            // One pray button at a time, however often the offering is asked for.
            if (!room_.find(slot::prayButton.tag)) makePray();
            prayMode_ = true;
            return;
        default:
            room_.replies().openMessageLayer(slot::careReplyLayer, event::makeNoGoodMessage);
            return;
    }
}

void Care::makePray() {
    auto item = engine::MenuItem::create("button_pray.png", "button_prayp.png",
                                         [this](engine::MenuItem&) { prayButtonOn(); });
    room_.place(singleButtonMenu(item, yomika::windowPoint(0.5f, 0.35f)), slot::prayButton);
}

void Care::prayButtonOn() {
    ++prayCount_;
    if (prayCount_ < kPrayersPerOffering) {
        prayEffect();
        return;
    }
    goodEffect();
    room_.remove(slot::prayButton.tag);
    if (dollState() == DollState::wantsBoth) {
        // The gauge stays low: she still wants her haircut after this.
        room_.startOnce(
            "goodStatusUpdate2", [this] { room_.status().goodStatusUpdate2(); }, kCareCountedAfter);
    } else {
        room_.startOnce(
            "goodStatusUpdate", [this] { room_.status().goodStatusUpdate(); }, kCareCountedAfter);
    }
    room_.light().switchLiteOffAfter(kLightOffAfter);
    prayCount_ = 0;
    prayMode_ = false;
}

void Care::prayEffect() {
    engine::audio().playEffect("se_pray.mp3");
    auto particles = prayerParticles();
    if (!particles) return;
    placePrayer(*particles, prayCount_);
    particles->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kPrayFadeSeconds), engine::RemoveSelf::create()}));
    room_.place(particles, {slot::prayParticlesTag, kPrayZ});
}

void Care::goodEffect() {
    engine::audio().playEffect("se_pray.mp3");
    auto particles = prayerParticles();
    if (!particles) return;
    particles->setScale(care::kPraiseScale);
    particles->setPosition(yomika::windowPoint(0.5f, 0.5f));
    particles->runAction(engine::Sequence::create(
        {OriginalAnimation::GoodEffectAnimation(), engine::RemoveSelf::create()}));
    room_.place(particles, {slot::prayParticlesTag, kPraiseZ});
}

void Care::cutHairing() {
    host().showAdViews();
    switch (dollState()) {
        case DollState::content:
            room_.replies().openMessageLayer(slot::careReplyLayer, event::makeNormalMessage);
            return;
        case DollState::wantsHairCut:
            room_.menuBar().makeButtonAlloff();
            scissorsMode_ = true;
            return;
        default:
            // A doll that wants both has her offering first.
            room_.replies().openMessageLayer(slot::careReplyLayer, event::makeNoGoodMessage);
            return;
    }
}

void Care::makeScissor(engine::Vec2 point) {
    // One pair in the room at a time, even if a touch never ended.
    removeScissors();
    auto scissors = engine::Sprite::create("hasami1.png");
    if (!scissors) return;
    scissors->setPosition(point);
    room_.place(scissors, slot::scissors);
}

void Care::removeScissors() {
    room_.removeAll(slot::scissors.tag);
}

void Care::hairCutEffect(engine::Vec2 point) {
    auto particles = engine::ParticleSystem::create("particleHairTexture.plist");
    if (!particles) return;
    particles->setPosition(point);
    particles->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kHairCutFadeSeconds), engine::RemoveSelf::create()}));
    room_.place(particles, slot::hairCutParticles);
}

void Care::cutHairCount() {
    ++hairCutCount_;
    engine::audio().playEffect("se_haircut.mp3");
    // Cuts 7 to 10 take the hair away from the longest picture (tag 10) to the shortest (7).
    if (hairCutCount_ >= 7 && hairCutCount_ <= care::kLastCut)
        room_.setVisible(slot::hair5.tag + 7 - hairCutCount_, false);
}

void Care::finishHairCut() {
    scissorsMode_ = false;
    removeScissors();
    room_.startOnce(
        "goodStatusUpdate", [this] { room_.status().goodStatusUpdate(); }, kCareCountedAfter);
    // The buttons and the light-off come in the same frame, in the order asked: the buttons
    // first, so that the light-off leaves the care button out of reach in the dark.
    room_.startOnce(
        "makeButtonAllon", [this] { room_.menuBar().makeButtonAllon(); }, kLightOffAfter);
    room_.light().switchLiteOffAfter(kLightOffAfter);
    goodEffect();
}

void Care::touchBegan(engine::Vec2 point) {
    if (scissorsMode_) makeScissor(point);
}

bool Care::touchMoved(engine::Vec2 point) {
    if (!scissorsMode_) return true;
    if (engine::Node* scissors = room_.find(slot::scissors.tag)) scissors->setPosition(point);
    const engine::Node* targets[] = {
        room_.find(slot::doll.tag),  room_.find(slot::hair2.tag), room_.find(slot::hair3.tag),
        room_.find(slot::hair4.tag), room_.find(slot::hair5.tag),
    };
    // With no doll and no hair in the room there is nothing to cut, and nothing else moves.
    const bool anyTarget = std::any_of(std::begin(targets), std::end(targets),
                                       [](const engine::Node* n) { return n != nullptr; });
    if (!anyTarget) return false;
    const bool stroke = std::any_of(std::begin(targets), std::end(targets),
                                    [&](const engine::Node* n) { return hits(n, point); });
    if (stroke) {
        // A pending cut is neither restarted nor doubled: one cut a second at most.
        room_.startOnce(
            "cutHairCount", [this] { cutHairCount(); }, kCutInterval);
        hairCutEffect(point);
        if (hairCutCount_ > care::kLastCut) finishHairCut();
    }
    return true;
}

void Care::touchEnded() {
    // The mode stays on: the next touch brings new scissors.
    if (scissorsMode_) removeScissors();
}

void Care::describe(engine::JsonWriter& out) const {
    out.member("prayCount", prayCount_);
    out.member("hairCutCount", hairCutCount_);
    out.member("prayMode", prayMode_);
    out.member("scissorsMode", scissorsMode_);
}

}  // namespace yomika
