/*
 * Sets up the play screen and joins its units together. Set-up reads the saved state, subscribes
 * the event handlers, creates the story units and then adds the room's nodes. After that, an event
 * runs a handler here that passes it to one unit or to the scene itself. Units work back through
 * the Room functions, which place nodes by slot, delay sounds and record a cleared mission. The
 * handlers capture the bare scene pointer, so the destructor has to unsubscribe them before the
 * units are destroyed.
 */
#include "game/main/MainGameScene.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/scene/Director.h"
#include "game/DebugMode.h"
#include "game/Events.h"
#include "game/Host.h"
#include "game/HostCallbacks.h"
#include "game/missions/CurseMission7.h"
#include "game/model/SavedKeys.h"

namespace yomika {
namespace {

// Loaded before the first frame so the first use of each plays at once.
constexpr const char* kPreloadedEffects[] = {
    "se_switch.mp3",         "se_goodvibrations.mp3", "se_button.mp3",        "se_pray.mp3",
    "se_lightoff.mp3",       "se_broom.mp3",          "se_haircut.mp3",       "se_blackcreture.mp3",
    "se_levelup.mp3",        "se_snsvoice1.mp3",      "se_gameover1.mp3",     "se_cursemisson1.mp3",
    "se_cursemissonse1.mp3", "se_letter.mp3",         "se_outbreaktime1.mp3", "se_okyou.mp3",
    "se_hikagemono1.mp3",
};

}  // namespace

engine::RefPtr<MainGameScene> MainGameScene::create() {
    return createWithSetUp(new MainGameScene());
}

engine::RefPtr<engine::Scene> MainGameScene::scene() {
    return wrapInScene(create(), slot::mainLayer.z, slot::mainLayer.tag);
}

// The missions receive the scene while it is still being constructed. Members declared before
// missions_, such as care_ and light_, exist by now; the endings, gameOver_ and debugTests_ do
// not, so making a mission must not use them.
MainGameScene::MainGameScene() : missions_(makeCurseMissions(*this)) {
    for (const auto& mission : missions_) {
        // missions_ keeps ownership; mission7_ is a plain pointer into it that lets the event
        // table reach this mission's own handler, which the loops over the base type do not call.
        if (auto* seventh = dynamic_cast<CurseMission7*>(mission.get())) mission7_ = seventh;
    }
}

MainGameScene::~MainGameScene() {
    // Before the units go: no handler may run on a half-destroyed scene.
    if (engine::EventCenter* events = engine::services().events) events->unsubscribeAll(this);
}

bool MainGameScene::init() {
    // Read before anything else because the opening and the tutorial below are both made from its
    // inverse.
    isMember_ = saved::get(saved::member);
    engine::audio().playMusic("bgm_basic.mp3", true);
    // opening_ and tutorial_ are still null at this point and their handlers use them unchecked,
    // so no story event may be posted until both have been created below.
    subscribeToEvents();
    for (const char* effect : kPreloadedEffects)
        engine::audio().preloadEffect(effect);

    // A scene built for a new player starts the opening on its first frame and shows every
    // tutorial page.
    opening_ = std::make_unique<Opening>(*this, !isMember_);
    tutorial_ = std::make_unique<Tutorial>(*this, !isMember_);
    curseMissionFlagCheck();
    status_.restartCount();
    creatures_.build();

    engine::TouchListener touches;  // one at a time, at the default priority
    touches.began = [this](const engine::Touch& touch) { return touchBegan(touch); };
    touches.moved = [this](const engine::Touch& touch) { touchMoved(touch); };
    touches.ended = [this](const engine::Touch& touch) { touchEnded(touch); };
    touches.cancelled = [this](const engine::Touch& touch) { touchCancelled(touch); };
    setTouchListener(std::move(touches));
    setBackKeyHandler([this] { keyBackClicked(); });

    // The slots' z-orders, not the order of these calls, decide what covers what: the footer (z
    // 62) lies over the light switch (z 61) although the switch is added later.
    dollRoom_.makeBackGround();
    makeBackGroundFooter();
    menuBar_.makeMenuButton();
    makeCalendar();
    makeDollGauge();
    makeExpGauge();
    makeSwitch();
    // Asked once, so the advert views and the event banner further down follow the same answer.
    const bool adverts = host().hasAdverts();
    if (adverts) {
        makeAd1();
        makeAd2();
    }

    scheduleUpdate([this](float dt) { update(dt); });
    if (adverts) makeEvent1();
    if (debugMenuEnabled()) debugTests_.makeDebugButton();

    // The host's finish callback ends the game through the scene built last.
    // Once that scene is gone (the finish scene replaced it) the host may still close the
    // game: the scene runner ends all the same.
    hostCallbacks().setFinishGame([scene = engine::WeakRef<MainGameScene>(this)] {
        if (MainGameScene* s = scene.get()) {
            s->finishGame();
        } else if (engine::Director* director = engine::Director::current()) {
            director->end();
        }
    });
    // No step above reports a failure, so create() does not return null on account of the set-up.
    return true;
}

void MainGameScene::subscribeToEvents() {
    engine::EventCenter& events = engine::events();
    // Passing the scene as the subscriber is what lets the destructor drop all of these handlers
    // with a single call.
    const auto on = [&](const char* name, std::function<void()> handler) {
        events.subscribe(this, name, std::move(handler));
    };
    // In the order of subscription, which is the order handlers run in.
    on(event::offering, [this] { care_.offering(); });
    on(event::cutHairing, [this] { care_.cutHairing(); });
    on(event::returning, [this] { menuBar_.returning(); });
    on(event::levelUpEvent, [this] { status_.levelUpEvent(); });
    on(event::switchLiteOnScreenShot, [this] { light_.switchLiteOnScreenShot(); });
    on(event::switchLiteOffScreenShot, [this] { light_.switchLiteOffScreenShot(); });
    on(event::forGraounding, [this] { foreGrounding(); });
    on(event::backGrounding, [this] { backGrounding(); });
    on(event::tutorialEvent0, [this] { tutorial_->tutorialEvent0(); });
    on(event::tutorialEvent1, [this] { tutorial_->tutorialEvent1(); });
    on(event::tutorialEvent9, [this] { tutorial_->tutorialEvent9(); });
    on(event::tutorialEvent10, [this] { tutorial_->tutorialEvent10(); });
    on(event::tutorialReturning, [this] { tutorial_->tutorialReturning(); });
    on(event::tutorialReturning2, [this] { tutorial_->tutorialReturning2(); });
    on(event::openingEvent, [this] { opening_->openingEvent(); });
    on(event::snsErrorMessage1, [this] { light_.snsErrorMessage1(); });
    on(event::snsSuccessEvent, [this] { light_.snsSuccessEvent(); });
    on(event::sutraChantEvent, [this] { light_.sutraChant(); });
    on(event::endingEvent1, [this] { ending1_.endingEvent1(); });
    on(event::endingEvent2aLayerOn, [this] { ending2_.endingEvent2aLayerOn(); });
    on(event::endingEvent2a, [this] { ending2_.endingEvent2a(); });
    on(event::endingEvent2bLayerOn, [this] { ending2_.endingEvent2bLayerOn(); });
    on(event::endingEvent2, [this] { ending2_.endingEvent2(); });
    on(event::endingEvent3, [this] { ending3_.endingEvent3(); });
    on(event::endingEvent3b, [this] { ending3_.endingEvent3b(); });
    on(event::endingEvent3c, [this] { ending3_.endingEvent3c(); });
    on(event::endingEvent3d, [this] { ending3_.endingEvent3d(); });
    on(event::gameOverEvent, [this] { gameOver_.gameOverEvent(); });
    on(event::curseMission7Event, [this] { mission7_->curseMission7Event(); });
    on(event::testDollGauge, [this] { debugTests_.testDollGauge(); });
    on(event::testDollLv, [this] { debugTests_.testDollLv(); });
}

// Gives each mission its check during set-up, before any node of the room has been added.
void MainGameScene::curseMissionFlagCheck() {
    for (const auto& mission : missions_)
        mission->curseMissionFlagCheck();
}

// --- Room ------------------------------------------------------------------------------------

void MainGameScene::place(engine::RefPtr<engine::Node> node, SceneSlot where) {
    // A null node is dropped, so a factory's result can be passed straight in and a missing
    // picture just leaves its slot empty. A slot lists its tag first while addChild takes the
    // z-order first: footer {38, 62} is added at z 62 with tag 38.
    if (node) addChild(std::move(node), where.z, where.tag);
}

void MainGameScene::removeAll(int tag) {
    // Several children may share a tag, as the message layer and the tutorial page share 19, so
    // one removal may not be enough. With no such child the loop does nothing.
    while (childByTag(tag))
        removeChildByTag(tag);
}

void MainGameScene::startOnce(const std::string& key, std::function<void()> fire, float delay) {
    scheduleOnce(key, std::move(fire), delay);
}

void MainGameScene::clearMission(const MissionClear& clear) {
    if (clear.stopsMusic) engine::audio().stopMusic();
    // Takes over the single pending sound, so a sound still waiting from an earlier call is
    // replaced by this one.
    playSoundLater(clear.sound, clear.soundDelay);
    if (!clear.cursePicture.empty())
        place(DollRoom::makeCursePicture(clear.cursePicture), clear.picturePlace);
    // The curse is stored as lifted right away, while the light goes off only after its delay;
    // leaving in between does not lose the flag.
    saved::set(saved::curse(clear.level), true);
    missionCleared_ = true;
    light_.switchLiteOffAfter(clear.lightOffDelay);
}

void MainGameScene::activateMission(int level) {
    // The search does not stop at the first match, and a level without a mission changes nothing.
    for (const auto& mission : missions_) {
        if (mission->level() == level) mission->activate();
    }
}

void MainGameScene::playSoundLater(std::string file, float delay) {
    // The timer reads pendingSound_ when it fires, not when it is set. If "a.mp3" is waiting and
    // "b.mp3" is asked for, whatever fires next plays "b.mp3".
    pendingSound_ = std::move(file);
    scheduleOnce(
        "delaySound1", [this] { engine::audio().playEffect(pendingSound_); }, delay);
}

void MainGameScene::playMusicLater(std::string file, float delay) {
    // Music has its own pending file and timer key, so a delayed sound and a delayed track can
    // wait side by side. The track loops once started.
    pendingBgm_ = std::move(file);
    scheduleOnce(
        "delayBgm1", [this] { engine::audio().playMusic(pendingBgm_, true); }, delay);
}

// --- Dump ------------------------------------------------------------------------------------

void MainGameScene::describeMembers(engine::JsonWriter& out) const {
    out.member("isMember", isMember_);
    out.member("missionCleared", missionCleared_);
    out.member("pendingSound", pendingSound_);
    out.member("pendingBgm", pendingBgm_);
    care_.describe(out);
    status_.describe(out);
    light_.describe(out);
    creatures_.describe(out);
    // Both story units exist only once init has made them, so a dump taken earlier leaves them
    // out.
    if (opening_) opening_->describe(out);
    if (tutorial_) tutorial_->describe(out);
    endings_.describe(out);
    for (const auto& mission : missions_)
        mission->describe(out);
    debugTests_.describe(out);
}

}  // namespace yomika
