// The flows that cross the room's units, each told in its order: the frame, the light coming
// on, a touch on the room, the trips to the background and back, and the Back key.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "game/Host.h"
#include "game/kit/RoomNodes.h"
#include "game/main/MainGameScene.h"
#include "game/model/DollGameActionService.h"
#include "game/model/DollState.h"
#include "game/room/CareRules.h"

namespace yomika {

void MainGameScene::update(float dt) {
    status_.count(dt);
    creatures_.step(dt);
    if (status_.statusCheckDue()) status_.statusUpdate();
    opening_->startIfPending();
    creatures_.makeCreatureAurasFollow();
}

void MainGameScene::switchLiteOn() {
    creatures_.drawSpecial();
    light_.turnOn();
    creatures_.setActive(false);

    switch (DollGameActionService::create()->endingCheck()) {
        case 1:
            ending1_.endingEvent1();
            break;
        case 2:
            ending2_.endingEvent2();
            break;
        case 3:
            ending3_.endingEvent3();
            break;
        default:
            break;
    }
    const DollState state = dollState();

    creatures_.retireCreatures();
    if (state == DollState::content) {
        // The creatures that gathered come back at once.
        creatures_.setActive(true);
        status_.setLevelUpPending(false);
        creatures_.makeBlackCreatureContinue(creatures_.count());
        if (DollGameActionService::create()->curseMissionCheck() != 0) letters_.makeLetter();
    }

    engine::audio().playEffect("se_switch.mp3");
    dollRoom_.makeDoll();
    dollRoom_.makeHair();
    light_.showLitRoom();

    for (const auto& mission : missions_)
        mission->onLightOn();
    tutorial_->onLightOn();

    if (saved::get(saved::dollGauge) < 1 && !endings_.anyPending()) gameOver_.gameOverEvent();

    if (endings_.ending1Pending) {
        ending1_.onLightOn();
    } else if (endings_.ending2Pending) {
        ending2_.onLightOn();
    } else if (endings_.ending3Pending) {
        ending3_.onLightOn();
    }
}

// The touches on the room itself: each handler is a fixed chain of tests, and every test that
// passes acts at once, so one touch can drive away several creatures and advance a mission.
// The room takes no touch while a level-up is due or a help-call sequence runs, except the
// touch on the doll that ending 1 waits for: a level-up left due when the game was closed on
// a full bar can no longer come once the ending has begun, and must not hold the ending back.

namespace {

bool roomIsLocked(const LightSwitch& light) {
    return saved::get(saved::exe) > care::kHighestExperienceBeforeLevelUp || light.touchLocked();
}

}  // namespace

bool MainGameScene::touchBegan(const engine::Touch& touch) {
    const engine::Vec2 point = convertToNodeSpace(touch.location);
    if (roomIsLocked(light_)) {
        if (light_.touchLocked() || !endings_.ending1Pending || !hits(find(slot::doll.tag), point))
            return false;
        ending1_.endingEvent1LayerOn();
        return true;
    }

    care_.touchBegan(point);
    creatures_.driveAwayAt(point);
    if (endings_.ending1Pending && hits(find(slot::doll.tag), point))
        ending1_.endingEvent1LayerOn();
    // The curse missions are played only while the doll needs nothing.
    if (dollState() == DollState::content) {
        for (const auto& mission : missions_)
            mission->onTap(point);
    }
    return true;
}

void MainGameScene::touchMoved(const engine::Touch& touch) {
    if (roomIsLocked(light_)) return;
    const engine::Vec2 point = convertToNodeSpace(touch.location);

    if (!care_.touchMoved(point)) return;
    creatures_.driveAwayAt(point);
    if (dollState() == DollState::content) {
        for (const auto& mission : missions_)
            mission->onRub(point);
    }
}

void MainGameScene::touchEnded(const engine::Touch&) {
    care_.touchEnded();
}

void MainGameScene::touchCancelled(const engine::Touch& touch) {
    // A touch taken away (the application left) must not leave the scissors in the room.
    touchEnded(touch);
}

void MainGameScene::storeLeaving() {
    saved::set(saved::lastLoginTime, engine::clock().now());
    saved::set(saved::lastBlackCretureCount, creatures_.count());
}

void MainGameScene::backGrounding() {
    storeLeaving();
}

void MainGameScene::foreGrounding() {
    // The count first: an outbreak on the return resets it, so the next frame does not break
    // out (and sound) a second time.
    status_.restartCount();
    if (dollState() == DollState::content) {
        creatures_.setActive(true);
        if (status_.levelUpPending()) {
            status_.setLevelUpPending(false);
        } else {
            creatures_.gatherWhileAway();
        }
        status_.statusUpdate();
    }
}

void MainGameScene::keyBackClicked() {
    storeLeaving();
    // Whether the player leaves is the host's question; it ends the game through
    // finishGame.
    host().originalAd();
}

void MainGameScene::finishGame() {
    if (engine::Director* director = engine::Director::current()) director->end();
}

}  // namespace yomika
