#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/debug/Inspectable.h"
#include "engine/input/TouchListener.h"
#include "game/endings/DebugTests.h"
#include "game/endings/Ending1.h"
#include "game/endings/Ending2.h"
#include "game/endings/Ending3.h"
#include "game/endings/EndingFlicker.h"
#include "game/endings/GameOver.h"
#include "game/kit/SceneLayer.h"
#include "game/missions/CurseMission.h"
#include "game/room/Care.h"
#include "game/room/Creatures.h"
#include "game/room/DollRoom.h"
#include "game/room/DollStatus.h"
#include "game/room/EndingState.h"
#include "game/room/LightSwitch.h"
#include "game/room/MenuBar.h"
#include "game/room/Replies.h"
#include "game/room/Room.h"
#include "game/story/Letters.h"
#include "game/story/Opening.h"
#include "game/story/Tutorial.h"

namespace yomika {

class CurseMission7;

// The play screen and the hub of the game. It builds the room in its order, runs the frame,
// answers the game's events and the touches on the room, and tells the flows that cross
// units (the light coming on, a touch, a trip to the background); everything else lives in
// the units it holds, each with its own state and its own part of `dump game`:
//   MainGameScene.cpp       set-up, the event table, the room, the dump
//   MainGameSceneFlow.cpp   the frame, the light-on, the touches, background and Back
//   MainGameSceneBuild.cpp  the head-up display
class MainGameScene : public engine::Layer, public engine::Inspectable, public Room {
public:
    static engine::RefPtr<MainGameScene> create();
    // A new scene holding a new MainGameScene at z-order 1, tag 1.
    static engine::RefPtr<engine::Scene> scene();
    ~MainGameScene() override;
    [[nodiscard]] std::string className() const override { return "MainGameScene"; }
    void describeMembers(engine::JsonWriter& out) const override;

    bool init();

    // --- The flows that cross units ----------------------------------------------------------
    void update(float dt);
    void switchLiteOn();
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    // Treated as an ended touch, so no scissors are left in the room.
    void touchCancelled(const engine::Touch& touch);
    void backGrounding();
    void foreGrounding();
    void keyBackClicked();
    void finishGame();

    // --- Room --------------------------------------------------------------------------------
    void place(engine::RefPtr<engine::Node> node, SceneSlot where) override;
    [[nodiscard]] engine::Node* find(int tag) override { return childByTag(tag); }
    void remove(int tag) override { removeChildByTag(tag); }
    void removeAll(int tag) override;
    [[nodiscard]] engine::Node& layer() override { return *this; }
    void startOnce(const std::string& key, std::function<void()> fire, float delay) override;
    void clearMission(const MissionClear& clear) override;
    void playSoundLater(std::string file, float delay) override;
    void playMusicLater(std::string file, float delay) override;
    [[nodiscard]] bool missionCleared() const override { return missionCleared_; }
    void setMissionCleared(bool cleared) override { missionCleared_ = cleared; }
    void activateMission(int level) override;

    Care& care() override { return care_; }
    Creatures& creatures() override { return creatures_; }
    DollRoom& dollRoom() override { return dollRoom_; }
    DollStatus& status() override { return status_; }
    LightSwitch& light() override { return light_; }
    MenuBar& menuBar() override { return menuBar_; }
    Replies& replies() override { return replies_; }
    [[nodiscard]] const EndingState& endings() const override { return endings_; }

protected:
    MainGameScene();
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

private:
    void subscribeToEvents();
    void curseMissionFlagCheck();
    // What leaving the room stores: when, and how many creatures were there.
    void storeLeaving();
    // The head-up display.
    void makeBackGroundFooter();
    void makeCalendar();
    void makeDollGauge();
    void makeExpGauge();
    void makeSwitch();
    void makeAd1();
    void makeAd2();
    void makeEvent1();
    void eventButtonOn();

    bool isMember_ = false;
    bool missionCleared_ = false;
    // The files that playSoundLater and playMusicLater play when their timers fire.
    std::string pendingSound_;
    std::string pendingBgm_;

    Care care_{*this};
    Creatures creatures_{*this};
    DollRoom dollRoom_{*this};
    DollStatus status_{*this};
    LightSwitch light_{*this};
    MenuBar menuBar_{*this};
    Replies replies_{*this};
    EndingState endings_;
    std::unique_ptr<Opening> opening_;
    std::unique_ptr<Tutorial> tutorial_;
    Letters letters_{*this};
    std::vector<std::unique_ptr<CurseMission>> missions_;
    CurseMission7* mission7_ = nullptr;
    Ending1 ending1_{*this, endings_};
    // The flicker and the endings it carries know one another; none uses another while made.
    EndingFlicker flicker_{*this, endings_, ending2_, ending3_};
    Ending2 ending2_{*this, endings_, flicker_};
    Ending3 ending3_{*this, endings_, flicker_};
    GameOver gameOver_{*this};
    DebugTests debugTests_{*this};
};

}  // namespace yomika
