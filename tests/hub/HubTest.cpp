// The main scene as a hub: what its room promises its units, and the faults that the units'
// own rules keep out.
#include <functional>

#include "engine/scene/Director.h"
#include "game/Events.h"
#include "game/main/MainGameScene.h"
#include "game/overlays/NovelFrame.h"
#include "tests/care/CareFixture.h"

namespace hubtest {
namespace {

namespace slot = yomika::slot;
using maintest::Json;

bool calledOp(const std::vector<Json>& calls, const std::string& op) {
    for (const Json& call : calls) {
        if (call["op"].string == op) return true;
    }
    return false;
}

int countNodes(const engine::Node& node) {
    int count = 1;
    for (const auto& child : node.children())
        count += countNodes(*child);
    return count;
}

class HubTest : public caretest::CareTest {
protected:
    void SetUp() override {
        CareTest::SetUp();
        for (const char* name : {"background0.png", "popupbackground.png", "button_ok.png"})
            maintest::makePicture(folder_ / "resources", name, 64, 48);
    }

    int nodesInScene() { return countNodes(*runtime_->director().runningScene()); }

    // A tap where the node is, as the player would make it.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 at = node->worldPosition();
        char line[64];
        std::snprintf(line, sizeof line, "tap %.5f %.5f\n", at.x / kWidth, at.y / kHeight);
        play(line);
    }

    // The child of the overlay at the slot that holds the item with this tag.
    engine::Node* itemOf(yomika::SceneSlot overlay, int itemTag) {
        engine::Node* layer = node(overlay.tag);
        if (!layer) return nullptr;
        if (engine::Node* item = layer->childByTag(itemTag)) return item;
        for (const auto& child : layer->children()) {
            if (engine::Node* item = child->childByTag(itemTag)) return item;
        }
        return nullptr;
    }
};

TEST_F(HubTest, ClosedOverlaysLeaveTheRoom) {
    struct Overlay {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    };
    const Overlay overlays[] = {
        {"care menu", [&] { scene().menuBar().menuButtonOn1(); },
         [&] { tapOn(itemOf(slot::careMenu, yomika::MenuGame1Layer::kReturnButtonTag)); }},
        {"reply",
         [&] {
             scene().replies().openMessageLayer(slot::careReplyLayer,
                                                yomika::event::makeNormalMessage);
         },
         [&] { tapOn(itemOf(slot::careReplyLayer, yomika::novel::frameTag)); }},
        {"help-call pop-up", [&] { scene().light().snsErrorMessage1(); },
         [&] { tapOn(itemOf(slot::helpCallPopUp, 4)); }},
        {"level-up", [&] { play("post levelUpEvent\nrun 7\n"); },
         [&] {
             tapOn(itemOf(slot::levelUpLayer, yomika::novel::frameTag));
             play("run 1\n");
         }},
    };
    start();
    play("run 1\n");
    for (const Overlay& overlay : overlays) {
        SCOPED_TRACE(overlay.name);
        overlay.open();
        overlay.close();
        play("run 0.1\n");
        const int afterOne = nodesInScene();
        for (int i = 0; i < 40; ++i) {
            overlay.open();
            overlay.close();
        }
        play("run 0.1\n");
        EXPECT_EQ(nodesInScene(), afterOne);
    }
    // Each closed with its own button, the room takes touches again.
    EXPECT_EQ(node(slot::careMenu.tag), nullptr);
    EXPECT_EQ(node(slot::messageLayer.tag), nullptr);
}

TEST_F(HubTest, LevelUpStopsAtTheHighestLevelFromAnyStoredLevel) {
    // A stored level is read within 1 to 16, so one below the range levels up to 2.
    const std::pair<int, int> cases[] = {
        {1, 2}, {14, 15}, {15, 15}, {16, 15}, {2147483647, 15}, {-3, 2}, {-2147483648, 2},
    };
    start();
    for (const auto& [stored, after] : cases) {
        SCOPED_TRACE(stored);
        setSaved("level", stored);
        play("post levelUpEvent\n");
        EXPECT_EQ(savedInt("level"), after);
    }
}

TEST_F(HubTest, AHelpCallRewardInTheDarkLeavesTheCareButtonOutOfReach) {
    setSaved("dollState", 1);
    start();
    play("post snsSuccessEvent\nrun 7\n");
    EXPECT_FALSE(dumpGame()["lightOn"].boolean);
    EXPECT_FALSE(dumpGame()["touchLocked"].boolean);
    // The other three buttons are back; the care button waits for the light.
    for (int k = 2; k <= 4; ++k)
        EXPECT_TRUE(node(slot::menuButtonTagBase + k)->isVisible()) << k;
    EXPECT_FALSE(node(slot::menuButtonTagBase + 1)->isVisible());
    EXPECT_TRUE(node(slot::inactiveButtonTagBase + 1)->isVisible());

    // Lit, she can be cared for again.
    scene().switchLiteOn();
    EXPECT_TRUE(node(slot::menuButtonTagBase + 1)->isVisible());
    EXPECT_FALSE(node(slot::inactiveButtonTagBase + 1)->isVisible());
}

TEST_F(HubTest, TheCommonClearOfAMission) {
    start();
    scene().switchLiteOn();
    dumpAudio();
    scene().clearMission({.level = 5,
                          .cursePicture = "background1.png",
                          .picturePlace = slot::mission5Picture,
                          .sound = "se_cursemisson2se2.mp3",
                          .soundDelay = 0,
                          .lightOffDelay = 1.0f});
    EXPECT_TRUE(dumpState()["curse5"].boolean);
    EXPECT_TRUE(dumpGame()["missionCleared"].boolean);
    EXPECT_NE(node(slot::mission5Picture.tag), nullptr);
    play("run 0.1\n");
    auto audio = dumpAudio();
    EXPECT_TRUE(calledOp(audio, "stopMusic"));
    EXPECT_TRUE(played(audio, "effect", "se_cursemisson2se2.mp3"));

    // The light goes off after the mission's delay, and the clear message follows a second on.
    play("run 1\n");
    Json game = dumpGame();
    EXPECT_FALSE(game["lightOn"].boolean);
    EXPECT_FALSE(game["missionCleared"].boolean);
    play("run 1.1\n");
    EXPECT_NE(node(slot::messageLayer.tag), nullptr);
    play("run 1\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_snsvoice1.mp3"));
    EXPECT_EQ(dumpGame()["pendingBgm"].string, "bgm_basic.mp3");
}

TEST_F(HubTest, PendingTimersOfTheUnitsGoWithTheirScene) {
    setSaved("dollState", 1);
    start();
    scene().switchLiteOn();
    play("post offering\n");
    // Light-off, replies and refills pending in several units when the scene is replaced.
    for (int i = 0; i < 15; ++i)
        scene().care().prayButtonOn();
    scene().light().switchLiteOffAfter(0.5f);
    runtime_->director().replaceScene(yomika::MainGameScene::scene());
    play("run 8\n");
    EXPECT_FALSE(dumpGame()["lightOn"].boolean);
    EXPECT_EQ(dumpGame()["prayCount"].number, 0);
}

}  // namespace
}  // namespace hubtest
