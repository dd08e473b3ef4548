// The per-frame operation, the outbreak check, the status refreshes after care,
// and the trips to the background and back.
#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "game/WindowGeometry.h"
#include "game/main/MainGameScene.h"
#include "game/main/OriginalAnimation.h"
#include "game/model/DollCheckService.h"
#include "game/model/DollGameActionService.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"

namespace yomika {
namespace {

// The outbreak check runs on every frame once this many whole seconds have been
// counted.
constexpr int kSecondsBeforeStatusCheck = 29;

// The grudge is the gauge turned round: a gauge of 30 reads as 70％ and a full 100 as 0％.
std::string grudgeText(int gauge) {
    char text[32];
    std::snprintf(text, sizeof text, "%d％", 100 - gauge);
    return text;
}

// Counts down from the saved experience as it stands at the call: with 40 saved, 60％ are left.
std::string nextLevelText() {
    char text[64];
    std::snprintf(text, sizeof text, "次のレベルまで　後%d％", 100 - saved::get(saved::exe));
    return text;
}

}  // namespace

void MainGameScene::update(float dt) {
    secondsSinceStatus += dt;
    if (creaturesActive) {
        // One more creature every 12.5 s, asked for once rather than restated every frame.
        if (!isScheduled("makeBlackCreature")) {
            // Nothing here cancels this timer when creaturesActive turns false; makeBlackCreature
            // tests the flag itself and then makes none.
            schedule(
                "makeBlackCreature", [this](float) { makeBlackCreature(); }, 12.5f);
        }
        // A counter past its start tag means that at least one creature of the kind has been made.
        if (nextFloorCreatureTag > slot::floorCreatureTagStart) makeBlackCreature1Update();
        if (nextBackCreatureTag > slot::backCreatureTagStart) makeBlackCreature1BackUpdate();
        if (nextWallCreatureTag > slot::wallCreatureTagStart) makeBlackCreature1WallUpdate();
    }
    // The cast drops the fraction, so 29.9 s is not yet due and 30.0 s is. When statusUpdate
    // returns early the seconds are not reset, and it is tried again on the next frame.
    if (static_cast<int>(secondsSinceStatus) > kSecondsBeforeStatusCheck) statusUpdate();
    if (openingPending) {
        saved::set(saved::dollState, 3);
        openingEvent();
        saved::set(saved::member, true);
        openingPending = false;
    }
    if (creaturesActive && nextFloorCreatureTag > slot::floorCreatureTagStart) {
        makeCreatureAurasFollow();
    }
}

// An aura gets a new move towards its creature only when its last one has ended, so it trails the
// creature instead of being restarted on each frame.
void MainGameScene::makeCreatureAurasFollow() {
    for (int tag : creatureTags) {
        // Retired creatures stay in creatureTags, hidden, so they have to be skipped here.
        if (isCreatureRemoved(tag)) continue;
        const auto aura = creatureEffectTags.find(tag);
        // makeCreature records no aura tag when the particles could not be created.
        if (aura == creatureEffectTags.end()) continue;
        engine::Node* creature = creatureNode(tag);
        engine::Node* effect = creatureNode(aura->second);
        if (!creature || !effect || effect->numberOfRunningActions() > 0) continue;
        OriginalAnimation::BlackCreature1EffectAnimation(*effect, creature->position(),
                                                         creature->contentSize());
    }
}

// Starts an outbreak only for a content doll, with no ending, level-up or mission reply waiting. A
// save without the tutorial flag counts as still in the tutorial.
void MainGameScene::statusUpdate() {
    if (saved::get(saved::dollState) != 0) return;
    if (ending1Pending || ending2Pending || ending3Pending) return;
    if (saved::get(saved::tutorialFlag, true)) return;
    if (levelUpPending || missionCleared) return;
    // With 600 stored, 599 s since the gauge was last full is too early and 600 s goes on.
    if (saved::secondsSince(saved::lastDollGaugeMaxTime) < saved::get(saved::eventOutBreakTime))
        return;

    secondsSinceStatus = 0;
    if (lightOn) {
        // This comes before the gauge check at 1 s, which may change the doll's state, so
        // switchLiteOff normally still reads state 0 and takes that branch.
        scheduleOnce(
            "switchLiteOff", [this] { switchLiteOff(); }, 0.5f);
    } else {
        engine::audio().playEffect("se_outbreaktime1.mp3");
    }
    creaturesActive = false;
    scheduleOnce(
        "makeDollMesUpdate2", [this] { makeDollMesUpdate2(); }, 1.0f);
    // Must follow makeDollMesUpdate2, which saves the gauge this one reads.
    scheduleOnce(
        "makeDollGaugeUpdate2", [this] { makeDollGaugeUpdate2(); }, 2.0f);
}

void MainGameScene::makeDollMesUpdate2() {
    const int gauge = StatusCalcService::create()->dollGaugeCalc();
    setLabelText(slot::grudgeLabel.tag, grudgeText(gauge));
    saved::set(saved::dollGauge, gauge);
    DollCheckService::create()->dollStatusCheck(gauge);
}

// GaugeCalc gives a share of the window width: 0.5 in a window 640 wide puts the meter at x 320.
void MainGameScene::makeDollGaugeUpdate2() {
    engine::Node* meter = childByTag(slot::careMeter.tag);
    if (!meter) return;
    const double x = StatusCalcService::create()->GaugeCalc(saved::get(saved::dollGauge));
    meter->setPosition(
        {static_cast<float>(x * yomika::windowSize().width), 0.85f * yomika::windowSize().height});
}

void MainGameScene::goodStatusUpdate() {
    const int gaugeBefore = saved::get(saved::dollGauge);
    // Taken before dollGaugeAction refills the gauge; the grudge text waits this many seconds.
    const int slide = StatusCalcService::create()->GaugeCalcSpeed(gaugeBefore);
    scheduleOnce(
        "makeDollMesUpdate", [this] { makeDollMesUpdate(); }, static_cast<float>(slide));
    // The experience is counted against the gauge before it is refilled.
    OriginalAnimation::ExeGaugeAnimation(*this);
    dollGaugeAction();
    scheduleOnce(
        "makeExpMesUpdate", [this] { makeExpMesUpdate(); }, 1.0f);
    hairCutCount = 0;
}

// Experience only: the gauge, its meter and the grudge text stay as they are.
void MainGameScene::goodStatusUpdate2() {
    OriginalAnimation::ExeGaugeAnimation(*this);
    scheduleOnce(
        "makeExpMesUpdate", [this] { makeExpMesUpdate(); }, 1.0f);
}

void MainGameScene::goodStatusUpdate3() {
    if (specialCreatures) {
        OriginalAnimation::ExeGaugeEvent1Animation(*this);
    } else {
        OriginalAnimation::ExeGauge2Animation(*this);
    }
    scheduleOnce(
        "makeExpMes2Update", [this] { makeExpMes2Update(); }, 0.1f);
    // At 99 nothing more happens; at 100 the light goes off, and the flag keeps statusUpdate from
    // starting an outbreak meanwhile.
    if (saved::get(saved::exe) > 99) {
        scheduleOnce(
            "switchLiteOff", [this] { switchLiteOff(); }, 2.5f);
        levelUpPending = true;
    }
}

// Here the refill comes before the experience step. hairCutCount is left alone because
// snsSuccessEvent has already cleared it.
void MainGameScene::goodStatusUpdate4() {
    const int gaugeBefore = saved::get(saved::dollGauge);
    const int slide = StatusCalcService::create()->GaugeCalcSpeed(gaugeBefore);
    scheduleOnce(
        "makeDollMesUpdate", [this] { makeDollMesUpdate(); }, static_cast<float>(slide));
    dollGaugeAction();
    OriginalAnimation::ExeGauge3Animation(*this);
    scheduleOnce(
        "makeExpMesUpdate", [this] { makeExpMesUpdate(); }, 1.0f);
}

// The refill happens even when the meter is not in the room; only its slide is skipped.
void MainGameScene::dollGaugeAction() {
    const int slide = DollGameActionService::create()->refillDollGauge();
    if (engine::Node* meter = childByTag(slot::careMeter.tag)) {
        meter->runAction(OriginalAnimation::dollGaugeAnimation(slide));
    }
}

void MainGameScene::makeDollMesUpdate() {
    setLabelText(slot::grudgeLabel.tag, "0%");
}

void MainGameScene::makeExpMesUpdate() {
    setLabelText(slot::nextLevelLabel.tag, nextLevelText());
}

void MainGameScene::makeExpMes2Update() {
    setLabelText(slot::nextLevelLabel.tag, nextLevelText());
}

void MainGameScene::makeLvUpdate() {
    char text[64];
    std::snprintf(text, sizeof text, "お世話レベル：%d", saved::get(saved::level));
    setLabelText(slot::levelLabel.tag, text);
}

void MainGameScene::makeExpGaugeUpdate() {
    OriginalAnimation::ExeGaugeZeroInitAnimation(*this);
}

void MainGameScene::backGrounding() {
    saved::set(saved::lastLoginTime, engine::clock().now());
    saved::set(saved::lastBlackCretureCount, creatureCount);
}

// Only a content doll draws creatures while the player is away; a level-up that was waiting is
// dropped and no creatures are added.
void MainGameScene::forGraounding() {
    if (saved::get(saved::dollState) == 0) {
        creaturesActive = true;
        if (levelUpPending) {
            levelUpPending = false;
        } else {
            const int before = saved::get(saved::lastBlackCretureCount, creatureCount);
            creatureCount = StatusCalcService::create()->brackCretureAddCalc(before);
            // Those counted before leaving are still in the scene, so only the difference is made:
            // from 5 to 8 makes 3, and no increase makes none.
            makeBlackCreatureContinue(creatureCount - before);
        }
        statusUpdate();
    }
    // The time away counts too: after 45 s the check is due on the next frame.
    secondsSinceStatus = static_cast<float>(saved::secondsSince(saved::lastDollGaugeMaxTime));
}

void MainGameScene::finishGame() {
    if (engine::Director* director = engine::Director::current()) director->end();
}

}  // namespace yomika
