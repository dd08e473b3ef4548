// Game over and the finish scene: an empty gauge at a light-on ends the game, the finish
// scene shows its picture and starts the game again; what it stores is all there or not.
#include "engine/core/Ref.h"
#include "game/main/MainGameScene.h"
#include "game/overlays/GameOverLayer.h"
#include "game/scenes/FinishScene.h"
#include "game/scenes/Splash2Scene.h"
#include "game/scenes/SplashScene.h"
#include "tests/endings/EndingsFixture.h"

namespace endingtest {
namespace {

class GameOverTest : public EndingsTest {
protected:
    // An empty gauge: the gauge was last full eleven hours ago, before the first week's end.
    void startWithAnEmptyGauge() {
        setSaved("lastDollGaugeMaxTime", kStart - 40000);
        setSaved("level", 6);
        start();
        ASSERT_EQ(savedInt("dollGauge"), 0);
    }
};

TEST_F(GameOverTest, AnEmptyGaugeAtTheLightEndsInTheRestartSplash) {
    startWithAnEmptyGauge();
    engine::WeakRef<yomika::MainGameScene> mainScene(&scene());
    (void)host_->takeCalls();
    lightOn();
    ASSERT_TRUE(visible(slot::gameOverLayer.tag));
    EXPECT_TRUE(dynamic_cast<yomika::GameOverLayer*>(node(slot::gameOverLayer.tag)));
    EXPECT_FALSE(host_->adViews().visible);
    std::vector<Json> audio = dumpAudio();
    EXPECT_TRUE(played(audio, "stopMusic", ""));

    // The overlay takes no touches: a tap reaches the room, and the overlay stays its 8 s.
    play("tap 0.5 0.5\nrun 2.1\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_gameover1.mp3"));
    play("run 5.8\n");
    EXPECT_EQ(runningClass(), "MainGameScene");
    // A second game over while the first runs shows the same overlay.
    play("post gameOverEvent\n");
    EXPECT_EQ(allWithTag(slot::gameOverLayer.tag).size(), 1u);

    play("run 0.2\nrun 1.1\n");
    auto* finish = runningLayer<yomika::FinishScene>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(pictureOf(finish->childByTag(2)), "gameovermessage.png");
    EXPECT_FALSE(mainScene.get()) << "the finish scene destroys the main scene";
    // Game over stores nothing of its own: the restart splash puts everything back.
    EXPECT_EQ(savedInt("level"), 6);

    play("run 4.1\n");
    EXPECT_NE(runningLayer<yomika::Splash2Scene>(), nullptr) << runningClass();
    EXPECT_EQ(savedInt("level"), 1);
    EXPECT_TRUE(runtime_->settings().getBool("member", false));
    play("run 5.2\n");
    EXPECT_EQ(runningClass(), "MainGameScene");
}

TEST_F(GameOverTest, NoGameOverWhileAnEndingRuns) {
    startOnDayNine(5);
    // The eighth day fills the gauge; it is emptied again behind the scene's back.
    setSaved("dollGauge", 0);
    lightOn();
    EXPECT_TRUE(gameBool("ending1Pending"));
    EXPECT_EQ(node(slot::gameOverLayer.tag), nullptr);
    play("run 9\n");
    EXPECT_EQ(runningClass(), "MainGameScene");
    EXPECT_EQ(posts["MenuGame2LayerReturnLayer"], 0);
}

TEST_F(GameOverTest, TheDebugEventStartsGameOverWithTheRecordsMenuCalledBack) {
    startOnDayNine(5);
    play("post gameOverEvent\n");
    EXPECT_TRUE(visible(slot::gameOverLayer.tag));
    EXPECT_EQ(posts["MenuGame2LayerReturnLayer"], 1);
}

// The finish scene alone, each of its events: the picture, 4 s, and where it goes next.
TEST_F(EndingsTest, TheFinishSceneAnswersEachEndingWithItsPictureAndItsWayBack) {
    struct Case {
        const char* event;
        const char* picture;
        bool toRestart;
        bool trueEnding;
    };
    const Case cases[] = {
        {"makeNormalEndingMessage", "endingmessage1.png", false, false},
        {"makeGoodEndingMessage", "endingmessage2.png", false, false},
        {"makeTrueEndingMessage", "endingmessage3.png", false, true},
        {"makeGameOverMessage", "gameovermessage.png", true, false},
    };
    startOnDayNine(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        setSaved("dollState", 4);
        setSaved("lastDollGaugeMaxTime", kStart - 5000);
        setSaved("ending3clearFlag", false);
        runtime_->director().replaceScene(yomika::FinishScene::scene(), 1.0f);
        play(std::string("post ") + c.event + "\nrun 1.1\n");
        auto* finish = runningLayer<yomika::FinishScene>();
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(pictureOf(finish->childByTag(0)), "background0.png");
        EXPECT_EQ(pictureOf(finish->childByTag(2)), c.picture);
        // Taps and Back change nothing here.
        tapEverywhere();
        play("run 2.7\n");
        ASSERT_NE(runningLayer<yomika::FinishScene>(), nullptr);
        EXPECT_EQ(savedInt("dollState"), 4) << "nothing stored before the scene changes";
        const int changeTime = clock_->now() + 1;
        play("run 1.0\n");
        if (c.toRestart) {
            EXPECT_NE(runningLayer<yomika::Splash2Scene>(), nullptr) << runningClass();
            EXPECT_FALSE(yomika::saved::get(yomika::saved::ending3clearFlag));
        } else {
            EXPECT_NE(runningLayer<yomika::SplashScene>(), nullptr) << runningClass();
            EXPECT_EQ(savedInt("dollState"), 0);
            EXPECT_NEAR(savedInt("lastDollGaugeMaxTime"), changeTime, 1);
            EXPECT_EQ(yomika::saved::get(yomika::saved::ending3clearFlag), c.trueEnding);
        }
        // Back to the main scene for the next case.
        play("run 6\n");
        ASSERT_EQ(runningClass(), "MainGameScene");
        setSaved("member", true);
        setSaved("startTime", kStart - 9 * kDay);
    }
}

}  // namespace
}  // namespace endingtest
