#include "game/main/MainGameScene.h"

#include <iterator>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "game/HostCallbacks.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"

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

// Room for all 24 creatures of a sheet and a few spare.
constexpr std::size_t kCreatureSheetCapacity = 29;

constexpr const char* kVariantSheetPictures[] = {
    "hikagemonocleature1.png",
    "hikagemonocleature2.png",
    "hikagemonocleature3.png",
};

}  // namespace

engine::RefPtr<MainGameScene> MainGameScene::create() {
    return createWithSetUp(new MainGameScene());
}

engine::RefPtr<engine::Scene> MainGameScene::scene() {
    return wrapInScene(create(), slot::mainLayer.z, slot::mainLayer.tag);
}

MainGameScene::~MainGameScene() {
    // Before the members go: no handler may run on a half-destroyed scene.
    if (engine::EventCenter* events = engine::services().events) events->unsubscribeAll(this);
}

bool MainGameScene::init() {
    isMember = saved::get(saved::member);
    engine::audio().playMusic("bgm_basic.mp3", true);
    subscribeToEvents();
    for (const char* effect : kPreloadedEffects)
        engine::audio().preloadEffect(effect);

    // A scene built for a new player starts the opening on its first frame and shows every
    // tutorial page.
    openingPending = !isMember;
    for (int n = 2; n <= 10; ++n)
        tutorialStep[n] = !isMember;
    curseMissonFlagCheck();
    secondsSinceStatus = static_cast<float>(saved::secondsSince(saved::lastDollGaugeMaxTime));

    creatureSheetFloor = engine::SpriteSheet::create("blackcreature1.png", kCreatureSheetCapacity);
    creatureSheetWall = engine::SpriteSheet::create("blackcreature3.png", kCreatureSheetCapacity);
    for (std::size_t i = 0; i < std::size(variantCreatureSheets); ++i) {
        variantCreatureSheets[i] =
            engine::SpriteSheet::create(kVariantSheetPictures[i], kCreatureSheetCapacity);
    }
    for (const auto& sheet : {creatureSheetFloor, creatureSheetWall, variantCreatureSheets[0],
                              variantCreatureSheets[1], variantCreatureSheets[2]}) {
        if (sheet) addChild(sheet, slot::creatureSheetZ);
    }

    creatureCount = StatusCalcService::create()->brackCretureAddCalc(
        saved::get(saved::lastBlackCretureCount, creatureCount));

    engine::TouchListener touches;  // one at a time, at the default priority
    touches.began = [this](const engine::Touch& touch) { return touchBegan(touch); };
    touches.moved = [this](const engine::Touch& touch) { touchMoved(touch); };
    touches.ended = [this](const engine::Touch& touch) { touchEnded(touch); };
    touches.cancelled = [this](const engine::Touch& touch) { touchCancelled(touch); };
    setTouchListener(std::move(touches));
    setBackKeyHandler([this] { keyBackClicked(); });

    makeBackGround();
    makeBackGroundFooter();
    makeMenuButton();
    makeChalender();
    makeDollGauge();
    makeExpGauge();
    makeSwitch();
    makeAd1();
    makeAd2();

    scheduleUpdate([this](float dt) { update(dt); });
    makeEvent1();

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
    return true;
}

void MainGameScene::subscribeToEvents() {
    engine::EventCenter& events = engine::events();
    const auto on = [&](const char* name, void (MainGameScene::*handler)()) {
        events.subscribe(this, name, [this, handler] { (this->*handler)(); });
    };
    on("offering", &MainGameScene::offering);
    on("cutHairing", &MainGameScene::cutHairing);
    on("returning", &MainGameScene::returning);
    on("levelUpEvent", &MainGameScene::levelUpEvent);
    on("switchLiteOnScreenShot", &MainGameScene::switchLiteOnScreenShot);
    on("switchLiteOffScreenShot", &MainGameScene::switchLiteOffScreenShot);
    on("forGraounding", &MainGameScene::forGraounding);
    on("backGrounding", &MainGameScene::backGrounding);
    on("tutorialEvent0", &MainGameScene::tutorialEvent0);
    on("tutorialEvent1", &MainGameScene::tutorialEvent1);
    on("tutorialEvent9", &MainGameScene::tutorialEvent9);
    on("tutorialEvent10", &MainGameScene::tutorialEvent10);
    on("tutorialReturning", &MainGameScene::tutorialReturning);
    on("tutorialReturning2", &MainGameScene::tutorialReturning2);
    on("openingEvent", &MainGameScene::openingEvent);
    on("snsErrorMessage1", &MainGameScene::snsErrorMessage1);
    on("snsSuccessEvent", &MainGameScene::snsSuccessEvent);
    on("sutraChantEvent", &MainGameScene::sutraChant);
    on("endingEvent1", &MainGameScene::endingEvent1);
    on("endingEvent2aLayerOn", &MainGameScene::endingEvent2aLayerOn);
    on("endingEvent2a", &MainGameScene::endingEvent2a);
    on("endingEvent2bLayerOn", &MainGameScene::endingEvent2bLayerOn);
    on("endingEvent2", &MainGameScene::endingEvent2);
    on("endingEvent3", &MainGameScene::endingEvent3);
    on("endingEvent3b", &MainGameScene::endingEvent3b);
    on("endingEvent3c", &MainGameScene::endingEvent3c);
    on("endingEvent3d", &MainGameScene::endingEvent3d);
    on("gameOverEvent", &MainGameScene::gameOverEvent);
    on("curseMission7Event", &MainGameScene::curseMission7Event);
    on("testDollGauge", &MainGameScene::testDollGauge);
    on("testDollLv", &MainGameScene::testDollLv);
}

void MainGameScene::addAt(engine::RefPtr<engine::Node> node, SceneSlot where) {
    if (node) addChild(std::move(node), where.z, where.tag);
}

void MainGameScene::setLabelText(int tag, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(childByTag(tag))) label->setString(text);
}

void MainGameScene::describeMembers(engine::JsonWriter& out) const {
    const auto sheet = [&](const char* name, const engine::RefPtr<engine::SpriteSheet>& s) {
        if (s && s->texture()) {
            out.member(name, s->texture()->name());
        } else {
            out.nullMember(name);
        }
    };
    const auto tagList = [&](const char* name, const std::vector<int>& tags) {
        out.key(name).beginArray();
        for (int t : tags)
            out.value(t);
        out.endArray();
    };

    sheet("creatureSheetFloor", creatureSheetFloor);
    sheet("creatureSheetWall", creatureSheetWall);
    out.key("variantCreatureSheets").beginArray();
    for (const auto& s : variantCreatureSheets) {
        if (s && s->texture()) {
            out.value(s->texture()->name());
        } else {
            out.null();
        }
    }
    out.endArray();
    if (engine::Sprite* item = mission2Item.get()) {
        out.member("mission2Item", item->pictureName());
    } else {
        out.nullMember("mission2Item");
    }
    out.member("prayCount", prayCount);
    out.member("hairCutCount", hairCutCount);
    out.member("isMember", isMember);
    out.member("prayMode", prayMode);
    out.member("scissorsMode", scissorsMode);
    out.member("creaturesActive", creaturesActive);
    out.member("levelUpPending", levelUpPending);
    out.member("lightOn", lightOn);
    out.member("missionCleared", missionCleared);
    out.member("openingPending", openingPending);
    for (int n = 2; n <= 10; ++n)
        out.member("tutorialStep" + std::to_string(n), tutorialStep[n]);
    out.member("ending1Pending", ending1Pending);
    out.member("ending2Pending", ending2Pending);
    out.member("ending3Pending", ending3Pending);
    for (int n = 2; n <= 12; ++n) {
        out.member("mission" + std::to_string(n) + "Active", missionActive[n]);
    }
    out.member("mission2Step", mission2Step);
    out.member("mission3Step", mission3Step);
    out.member("mission4Taps", mission4Taps);
    out.member("mission6Step", mission6Step);
    out.member("mission9Count", mission9Count);
    out.member("mission10Taps", mission10Taps);
    out.member("mission11Step", mission11Step);
    out.member("mission12Step", mission12Step);
    out.member("endingStage", endingStage);
    out.member("secondsSinceStatus", secondsSinceStatus);
    out.member("nextFloorCreatureTag", nextFloorCreatureTag);
    out.member("nextBackCreatureTag", nextBackCreatureTag);
    out.member("nextWallCreatureTag", nextWallCreatureTag);
    out.member("creatureCount", creatureCount);
    out.member("nextCreatureEffectTag", nextCreatureEffectTag);
    tagList("creatureTags", creatureTags);
    tagList("removedCreatureTags", removedCreatureTags);
    out.key("creatureEffectTags").beginObject();
    for (const auto& [creature, aura] : creatureEffectTags)
        out.member(std::to_string(creature), aura);
    out.endObject();
    out.member("pendingSound", pendingSound);
    out.member("pendingBgm", pendingBgm);
    out.member("specialCreatures", specialCreatures);
    out.member("touchLocked", touchLocked);
    out.member("gaugeTestToggle", gaugeTestToggle);
}

}  // namespace yomika
