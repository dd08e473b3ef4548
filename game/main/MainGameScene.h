#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/debug/Inspectable.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteSheet.h"
#include "engine/ui/MenuItem.h"
#include "game/main/SceneSlots.h"
#include "game/scenes/SceneLayer.h"

namespace yomika {

// The play screen and the hub of the game: the room, the doll, the head-up display, the menu
// bar, and every menu and overlay as a child layer. Its operations are spread over several
// source files by concern:
//   MainGameScene.cpp          set-up, factories, event wiring, members for the harness
//   MainGameSceneBuild.cpp     the build operations of the room and the HUD
//   MainGameSceneStatus.cpp    the per-frame operation, outbreaks and status refreshes
//   MainGameSceneMenus.cpp     the menu bar, replies, level-up, Back key
//   MainGameSceneTouch.cpp     the three touch handlers
//   MainGameSceneCare.cpp      offering, prayer, haircut
//   MainGameSceneLight.cpp     light switch, screenshot pair, help-call rewards
//   MainGameSceneCreatures.cpp the black creatures
//   MainGameSceneStory.cpp     handlers of story, mission and ending events and the hooks
//                              that touches and the light switch call (filled in by
//                              the parts that build them)
class MainGameScene : public engine::Layer, public engine::Inspectable {
public:
    static engine::RefPtr<MainGameScene> create();
    // A new scene holding a new MainGameScene at z-order 1, tag 1.
    static engine::RefPtr<engine::Scene> scene();
    ~MainGameScene() override;
    [[nodiscard]] std::string className() const override { return "MainGameScene"; }
    // Every member below under its own name, for the harness's `dump game`.
    void describeMembers(engine::JsonWriter& out) const override;

    // --- Set-up and build operations ---------------------------------------------------------
    bool init();
    void makeBackGround();
    void makeBackGroundFooter();
    void makeBackGround1();
    void makeMenuButton();
    void makeDoll();
    void makeChalender();
    void makeDollGauge();
    void makeExpGauge();
    void makeSwitch();
    void makePray();
    void makeHair();
    void makeAd1();
    void makeAd2();
    void makeEvent1();
    void eventButtonOn();
    // A full-screen picture through the inverted stencil of the care gauge, so the gauge
    // always shows through it. Null when the picture is missing.
    engine::RefPtr<engine::Node> makeCursePicture(const std::string& picture);

    // --- Main loop and status refresh --------------------------------------------------------
    void update(float dt);
    void statusUpdate();
    void makeDollMesUpdate2();
    void makeDollGaugeUpdate2();
    void goodStatusUpdate();
    void goodStatusUpdate2();
    void goodStatusUpdate3();
    void goodStatusUpdate4();
    void makeDollMesUpdate();
    void makeExpMesUpdate();
    void makeExpMes2Update();
    void makeLvUpdate();
    void makeExpGaugeUpdate();
    void backGrounding();
    void forGraounding();
    void finishGame();

    // --- Menus, replies and level-up ---------------------------------------------------------
    void menuButtonOn1(engine::MenuItem& button);
    void menuButtonOn2(engine::MenuItem& button);
    void menuButtonOn3(engine::MenuItem& button);
    void menuButtonOn4(engine::MenuItem& button);
    void returning();
    void keyBackClicked();
    void makeButtonAllon();
    void makeButtonAlloff();
    void messageLayerOn();
    void messageLayerOnContinue();
    void messageLayerOnLvUp();
    void messageLayerOnMissionClear();
    void levelUpEvent();
    void lvUpEffect();

    // --- Touch -------------------------------------------------------------------------------
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    // Treated as an ended touch, so no scissors are left in the room.
    void touchCancelled(const engine::Touch& touch);

    // --- Care --------------------------------------------------------------------------------
    void offering();
    void prayButtonOn(engine::MenuItem& button);
    void prayEffect();
    void goodEffect();
    void cutHairing();
    void makeScissor(engine::Vec2 point);
    void hairCutEffect(engine::Vec2 point);
    void cutHairCount();

    // --- Light switch and help-call effects --------------------------------------------------
    void switchLiteOn(engine::MenuItem& button);
    void switchLiteOff();
    void switchLiteOnScreenShot();
    void switchLiteOffScreenShot();
    void snsSuccessEvent();
    void snsSuccessEffect();
    void snsSuccessVoice();
    void switchLiteOffSnsSuccess();
    void snsErrorMessage1();
    void sutraChant();
    // Photographs the running scene into "screenshot.jpg" in the data directory, replacing
    // the last one. False, with the old picture gone, when no picture could be made (no data
    // directory, or a renderer without pixels), so no stale room is ever posted.
    static bool saveScreenShot();

    // --- Black creatures ---------------------------------------------------------------------
    void makeBlackCreature1();
    void makeBlackCreature1Back();
    void makeBlackCreature1Wall();
    void makeBlackCreatureContinue(int n);
    void makeBlackCreature();
    void makeBlackCreature1Update();
    void makeBlackCreature1BackUpdate();
    void makeBlackCreature1WallUpdate();
    void blackCreatureEffect2(engine::Node& creature);
    // Every removal goes through here: the list keeps the game's record (repeats included),
    // the set answers "was it removed?" without walking a list that grows all session.
    void markCreatureRemoved(int tag);
    [[nodiscard]] bool isCreatureRemoved(int tag) const;
    // Start positions: floor, back and wall band, from the draw after the last reseed.
    static void randamBlackCreaturePosition1(engine::Node& creature, int tag);
    static void randamBlackCreaturePosition2(engine::Node& creature, int tag);
    static void randamBlackCreaturePosition3(engine::Node& creature, int tag);
    // At every light change: every creature made so far is hidden and counted as removed.
    void retireCreatures();
    // The creature or aura with this tag while it is in the room; null otherwise. Found once
    // among the children, which keep every creature made all session, then remembered: the
    // per-frame and per-touch steps ask for each of them again and again.
    [[nodiscard]] engine::Node* creatureNode(int tag);

    // --- Story, missions and endings (wired now; their parts fill them in) -------------------
    void curseMissonFlagCheck();
    void openingEvent();
    void tutorialEvent0();
    void tutorialEvent1();
    void tutorialEvent9();
    void tutorialEvent10();
    void tutorialReturning();
    void tutorialReturning2();
    void curseMission7Event();
    void endingEvent1();
    void endingEvent2aLayerOn();
    void endingEvent2a();
    void endingEvent2bLayerOn();
    void endingEvent2();
    void endingEvent3();
    void endingEvent3b();
    void endingEvent3c();
    void endingEvent3d();
    void gameOverEvent();
    void testDollGauge();
    void testDollLv();
    void delaySound1();
    void delayBgm1();
    // Set off by the light switch; filled in by their story pieces.
    void makeLetter();
    void makeMisson2Background();
    void makeMisson3Background();
    void makeMisson4Background();
    void makeMisson5Background();
    void makeMisson6Background();
    void makeMisson7Background();
    void makeMisson8Background();
    void makeMisson9Background();
    void makeMisson10Background();
    void makeMisson11Background();
    void makeMisson12Background();
    void tutorialEvent2();
    void tutorialEvent4();
    void tutorialEvent6();
    void tutorialEvent8();
    void endingEvent3a();
    // Adds a new first ending overlay at its slot (tag 78).
    void makeEnding1aLayer();
    // Set off by a touch: the doll touched while ending 1 waits for it, the curse missions'
    // taps while the doll needs nothing, and mission 9's rub over its item.
    void endingEvent1LayerOn();
    void curseMissionTouch(engine::Vec2 point);
    void curseMission9Rub(engine::Vec2 point);

    // --- Members (names as the harness's `dump game` shows them) -----------------------------
    // Creature textures.
    engine::RefPtr<engine::SpriteSheet> creatureSheetFloor;
    engine::RefPtr<engine::SpriteSheet> creatureSheetWall;
    engine::RefPtr<engine::SpriteSheet> variantCreatureSheets[3];

    // Care.
    int prayCount = 0;
    int hairCutCount = 0;
    bool prayMode = false;
    bool scissorsMode = false;

    // Light, status and flow.
    bool isMember = false;
    bool creaturesActive = false;
    bool levelUpPending = false;
    bool lightOn = false;
    bool missionCleared = false;
    bool openingPending = false;
    bool touchLocked = false;
    float secondsSinceStatus = 0;

    // Tutorial pages still to be shown, index 2 to 10 (0 and 1 unused).
    bool tutorialStep[11] = {};

    // Endings.
    bool ending1Pending = false;
    bool ending2Pending = false;
    bool ending3Pending = false;
    int endingStage = 0;
    int gaugeTestToggle = 0;

    // Curse missions: which can be played (index 2 to 12) and their progress.
    bool missionActive[13] = {};
    engine::WeakRef<engine::Sprite> mission2Item;
    int mission2Step = 0;
    int mission3Step = 0;
    int mission4Taps = 0;
    int mission6Step = 1;
    int mission9Count = 0;
    int mission10Taps = 0;
    int mission11Step = 0;
    int mission12Step = 0;

    // Black creatures.
    bool specialCreatures = false;
    int creatureCount = 0;
    int nextFloorCreatureTag = slot::floorCreatureTagStart;
    int nextBackCreatureTag = slot::backCreatureTagStart;
    int nextWallCreatureTag = slot::wallCreatureTagStart;
    int nextCreatureEffectTag = slot::creatureAuraTagStart;
    std::vector<int> creatureTags;
    std::vector<int> removedCreatureTags;  // grows by every light change; see below
    std::map<int, int> creatureEffectTags;

    // Sounds queued for delaySound1 and delayBgm1.
    std::string pendingSound;
    std::string pendingBgm;

protected:
    std::unordered_set<int> removedCreatureTagSet_;
    std::unordered_map<int, engine::WeakRef<engine::Node>> creatureNodes_;

    MainGameScene() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void subscribeToEvents();
    // Adds a node at its slot; a null node (a missing picture) is skipped.
    void addAt(engine::RefPtr<engine::Node> node, SceneSlot where);
    // Sets the text of the label with this tag; no such label, no change.
    void setLabelText(int tag, const std::string& text);
    // Adds a new message layer at the slot and posts the event that chooses its text.
    void openMessageLayer(SceneSlot where, const char* contentEvent);
    void setLightSwitchEnabled(bool enabled);
    // The care gauge is refilled: saved full from now while the meter slides to full.
    void dollGaugeAction();
    // The per-frame step of the auras: each follows its creature.
    void makeCreatureAurasFollow();
    // Every creature not yet driven away whose box holds the point is driven away.
    void driveAwayCreaturesAt(engine::Vec2 point);
    // The stroke after the last cut: scissors away, praise, refill, light off.
    void finishHairCut();
    void removeScissors();
};

}  // namespace yomika
