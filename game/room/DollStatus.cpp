/*
 * Turns elapsed time and counted care into changes of the room's gauges, labels and light. Each
 * entry point updates saved values at once or starts named one-shots on the room, so the labels
 * follow seconds later and read the saved values when they run. An outbreak goes through
 * statusUpdate, which leaves the gauge to makeDollMesUpdate2 and the meter to
 * makeDollGaugeUpdate2, in that order. A pending level-up holds outbreaks back until
 * setLevelUpPending clears it.
 */
#include "game/room/DollStatus.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Texts.h"
#include "game/WindowGeometry.h"
#include "game/kit/OriginalAnimation.h"
#include "game/kit/RoomNodes.h"
#include "game/model/DollCheckService.h"
#include "game/model/DollGameActionService.h"
#include "game/model/DollState.h"
#include "game/model/Level.h"
#include "game/model/StatusCalcService.h"
#include "game/overlays/LvUpLayer.h"
#include "game/room/Care.h"
#include "game/room/CareRules.h"
#include "game/room/Creatures.h"
#include "game/room/EndingState.h"
#include "game/room/LightSwitch.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

// The outbreak check runs on every frame once this many whole seconds have been counted.
constexpr int kSecondsBeforeStatusCheck = 29;
// The effect starts one second into levelUpEvent, so the particles leave at about seven seconds,
// one second after the labels have changed.
constexpr float kLevelUpParticleSeconds = 6.0f;

// Shows the experience still missing out of 100: a saved value of 35 gives 65.
std::string nextLevelText() {
    return numbered(text::nextLevelFormat, 100 - saved::get(saved::exe));
}

}  // namespace

// The time since the gauge was last full may already exceed the limit, and then the check is due
// on the first frame.
void DollStatus::restartCount() {
    secondsSinceStatus_ = static_cast<float>(saved::secondsSince(saved::lastDollGaugeMaxTime));
}

// The cast drops the fraction: 29.9 counts as 29 and is not yet due, 30.0 is.
bool DollStatus::statusCheckDue() const {
    return static_cast<int>(secondsSinceStatus_) > kSecondsBeforeStatusCheck;
}

// An early return leaves the count as it is, so a due check stays due and the conditions are
// tested again at the next call.
void DollStatus::statusUpdate() {
    if (dollState() != DollState::content) return;
    if (room_.endings().anyPending()) return;
    if (saved::get(saved::tutorialFlag, true)) return;
    if (levelUpPending_ || room_.missionCleared()) return;
    // The threshold is chosen anew by switchLiteOff when care ends, so it differs from the fixed
    // limit in statusCheckDue.
    if (saved::secondsSince(saved::lastDollGaugeMaxTime) < saved::get(saved::eventOutBreakTime))
        return;

    // Reset only once an outbreak really starts; otherwise the next frame would start it again.
    secondsSinceStatus_ = 0;
    if (room_.light().isOn()) {
        room_.light().switchLiteOffAfter(0.5f);
    } else {
        engine::audio().playEffect("se_outbreaktime1.mp3");
    }
    // The steps are staggered: light off at 0.5 seconds, label and saved gauge at 1, meter at 2.
    // The meter step reads the gauge that the label step saved, so it must stay the later one.
    room_.creatures().setActive(false);
    room_.startOnce(
        "makeDollMesUpdate2", [this] { makeDollMesUpdate2(); }, 1.0f);
    room_.startOnce(
        "makeDollGaugeUpdate2", [this] { makeDollGaugeUpdate2(); }, 2.0f);
}

void DollStatus::makeDollMesUpdate2() {
    const int gauge = StatusCalcService::create()->dollGaugeCalc();
    // The label runs opposite to the gauge: a gauge of 30 shows 70.
    room_.setLabelText(slot::grudgeLabel.tag, numbered(text::grudgeFormat, 100 - gauge));
    saved::set(saved::dollGauge, gauge);
    DollCheckService::create()->dollStatusCheck(gauge);
}

void DollStatus::makeDollGaugeUpdate2() {
    engine::Node* meter = room_.find(slot::careMeter.tag);
    if (!meter) return;
    // The result is used as a fraction of the window width: 0.25 in a window 640 wide puts the
    // meter at 160.
    const double x = StatusCalcService::create()->GaugeCalc(saved::get(saved::dollGauge));
    meter->setPosition(
        {static_cast<float>(x * yomika::windowSize().width), 0.85f * yomika::windowSize().height});
}

void DollStatus::goodStatusUpdate() {
    // Read before dollGaugeAction refills the gauge, so that the label's delay is worked out from
    // the level the meter starts at.
    const int gaugeBefore = saved::get(saved::dollGauge);
    const int slide = StatusCalcService::create()->GaugeCalcSpeed(gaugeBefore);
    room_.startOnce(
        "makeDollMesUpdate", [this] { makeDollMesUpdate(); }, static_cast<float>(slide));
    // The experience is counted against the gauge before it is refilled.
    OriginalAnimation::ExeGaugeAnimation(room_.layer());
    dollGaugeAction();
    room_.startOnce(
        "makeExpMesUpdate", [this] { makeExpMesUpdate(); }, 1.0f);
    // The next haircut has to start from zero cuts.
    room_.care().setHairCutCount(0);
}

// Only experience is counted here; the gauge, the grudge label and the haircut count stay
// untouched because a need is still open.
void DollStatus::goodStatusUpdate2() {
    OriginalAnimation::ExeGaugeAnimation(room_.layer());
    room_.startOnce(
        "makeExpMesUpdate", [this] { makeExpMesUpdate(); }, 1.0f);
}

void DollStatus::goodStatusUpdate3() {
    if (room_.creatures().special()) {
        OriginalAnimation::ExeGaugeEvent1Animation(room_.layer());
    } else {
        OriginalAnimation::ExeGauge2Animation(room_.layer());
    }
    // A name of its own keeps this quick update from being dropped while a makeExpMesUpdate is
    // still waiting.
    room_.startOnce(
        "makeExpMes2Update", [this] { makeExpMes2Update(); }, 0.1f);
    if (saved::get(saved::exe) > care::kHighestExperienceBeforeLevelUp) {
        room_.light().switchLiteOffAfter(2.5f);
        // Set at once, although the light goes off only after 2.5 seconds, so that no outbreak can
        // begin in between.
        levelUpPending_ = true;
    }
}

// Runs four seconds after snsSuccessEvent, which has already cleared the haircut count. The refill
// comes before the experience animation here, unlike in goodStatusUpdate.
void DollStatus::goodStatusUpdate4() {
    const int gaugeBefore = saved::get(saved::dollGauge);
    const int slide = StatusCalcService::create()->GaugeCalcSpeed(gaugeBefore);
    room_.startOnce(
        "makeDollMesUpdate", [this] { makeDollMesUpdate(); }, static_cast<float>(slide));
    dollGaugeAction();
    OriginalAnimation::ExeGauge3Animation(room_.layer());
    room_.startOnce(
        "makeExpMesUpdate", [this] { makeExpMesUpdate(); }, 1.0f);
}

void DollStatus::dollGaugeAction() {
    // The refill happens even when no meter is in the room; only the slide is skipped.
    const int slide = DollGameActionService::create()->refillDollGauge();
    if (engine::Node* meter = room_.find(slot::careMeter.tag))
        meter->runAction(OriginalAnimation::dollGaugeAnimation(slide));
}

void DollStatus::makeDollMesUpdate() {
    room_.setLabelText(slot::grudgeLabel.tag, text::grudgeRefilled);
}

void DollStatus::makeExpMesUpdate() {
    room_.setLabelText(slot::nextLevelLabel.tag, nextLevelText());
}

void DollStatus::makeExpMes2Update() {
    room_.setLabelText(slot::nextLevelLabel.tag, nextLevelText());
}

void DollStatus::makeLvUpdate() {
    room_.setLabelText(slot::levelLabel.tag, numbered(text::levelFormat, saved::get(saved::level)));
}

void DollStatus::makeExpGaugeUpdate() {
    OriginalAnimation::ExeGaugeZeroInitAnimation(room_.layer());
}

void DollStatus::levelUpEvent() {
    room_.startOnce(
        "lvUpEffect", [this] { lvUpEffect(); }, 1.0f);
    // The saved values change now but the labels only at six seconds, so the next-level label then
    // shows 100 and the level label the new level.
    saved::set(saved::exe, 0);
    saved::set(saved::exeContent, 0);
    room_.startOnce(
        "makeExpMesUpdate", [this] { makeExpMesUpdate(); }, 6.0f);
    saved::set(saved::level, levelAfterLevelUp(saved::get(saved::level)));
    room_.startOnce(
        "makeLvUpdate", [this] { makeLvUpdate(); }, 6.0f);
    room_.startOnce(
        "makeExpGaugeUpdate", [this] { makeExpGaugeUpdate(); }, 6.0f);
    room_.place(LvUpLayer::create(), slot::levelUpLayer);
}

void DollStatus::lvUpEffect() {
    engine::audio().playEffect("se_levelup.mp3");
    auto particles = engine::ParticleSystem::create("lvupeffect.plist");
    // Without the particle file the sound still plays and the level-up goes on.
    if (!particles) return;
    particles->setPosition(yomika::windowPoint(0.5f, 0.6f));
    particles->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLevelUpParticleSeconds), engine::RemoveSelf::create()}));
    room_.place(particles, slot::levelUpParticles);
}

void DollStatus::describe(engine::JsonWriter& out) const {
    out.member("levelUpPending", levelUpPending_);
    out.member("secondsSinceStatus", secondsSinceStatus_);
}

}  // namespace yomika
