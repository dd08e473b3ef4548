// The opening and the tutorial, played through the harness: a new player's first sitting page
// by page, a returning player who sees none of it, and a new player who leaves half-way.
#include "tests/story/StoryFixture.h"
#include "tests/support/GamePlay.h"

namespace storytest {
namespace {

using Menu1 = yomika::MenuGame1Layer;

class TutorialTest : public StoryTest {
protected:
    void pray(int times) {
        for (int i = 0; i < times; ++i)
            tapNode(buttonOf(slot::prayButton.tag));
    }
    // Strokes over the doll until the haircut is done.
    void cutHair() {
        engine::Node* doll = node(slot::doll.tag);
        ASSERT_NE(doll, nullptr);
        const engine::Vec2 at = doll->worldPosition();
        char line[128];
        std::snprintf(line, sizeof line, "drag %.5f %.5f %.5f %.5f 1.1\n", (at.x - 5) / kWidth,
                      at.y / kHeight, (at.x + 5) / kWidth, at.y / kHeight);
        for (int i = 0; i < 20 && gameBool("scissorsMode"); ++i)
            play(line);
        ASSERT_FALSE(gameBool("scissorsMode"));
    }
    // A creature of the room, driven away.
    void driveAwayACreature() {
        const Json game = dumpGame();
        const std::vector<int> removed = ints(game["removedCreatureTags"]);
        for (int tag : ints(game["creatureTags"])) {
            if (std::find(removed.begin(), removed.end(), tag) != removed.end()) continue;
            if (engine::Node* creature = findTag(scene(), tag)) {
                tapNode(creature);
                return;
            }
        }
        FAIL() << "no creature in the room";
    }
    static engine::Node* findTag(engine::Node& parent, int tag) {
        for (const auto& child : parent.children()) {
            if (child->tag() == tag) return child.get();
            if (engine::Node* found = findTag(*child, tag)) return found;
        }
        return nullptr;
    }
    // The page that shows now, and its close button's picture.
    void expectPage(int page) {
        play("run 0.1\n");
        ASSERT_EQ(tutorialPageNumber(), page);
        HelpPageLayer* layer = tutorialPage();
        EXPECT_EQ(layer->tag(), slot::tutorialPage.tag);
        EXPECT_EQ(layer->zOrder(), slot::tutorialPage.z);
        EXPECT_EQ(pictureOf(itemOf(layer, HelpPageLayer::kCloseButtonTag)), "button_goforward.png");
        // The room shows its pages without arrows.
        EXPECT_EQ(itemOf(layer, HelpPageLayer::kRightArrowTag), nullptr);
        EXPECT_EQ(itemOf(layer, HelpPageLayer::kLeftArrowTag), nullptr);
    }
    void closeAndExpectNoPage() {
        closeTutorialPage();
        play("run 0.1\n");
        EXPECT_EQ(tutorialPageNumber(), 0);
    }
};

TEST_F(TutorialTest, ANewPlayerIsLedFromTheOpeningThroughEveryPageToTheFirstOutbreak) {
    startNewPlayer();
    EXPECT_EQ(savedInt("dollState"), 3);
    savedFlagIs("member", true);
    savedFlagIs("tutorialFlag", true);
    auto* opening = openLayer<yomika::OpeningLayer>();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->tag(), slot::openingLayer.tag);
    EXPECT_EQ(opening->zOrder(), slot::openingLayer.z);

    // The narration cannot be skipped: a tap on the light switch's place does nothing.
    play("run 8\n");
    tapNode(buttonOf(slot::lightSwitch.tag));
    EXPECT_FALSE(gameBool("lightOn"));
    play("run 11.5\n");
    EXPECT_NE(openLayer<yomika::OpeningLayer>(), nullptr);
    EXPECT_EQ(tutorialPageNumber(), 0);
    play("run 0.6\n");
    EXPECT_EQ(openLayer<yomika::OpeningLayer>(), nullptr);

    // Pages 1 and 2 follow the narration; the first light-on shows page 3.
    expectPage(1);
    closeTutorialPage();
    expectPage(2);
    closeAndExpectNoPage();
    lightOn();
    expectPage(3);
    EXPECT_FALSE(gameBool("tutorialStep2"));
    closeTutorialPage();

    // The offering: she is not yet content, and her reply leads to page 4.
    chooseCare(Menu1::kOfferingButtonTag);
    pray(15);
    yomika::MessageLayer* reply = waitFor<yomika::MessageLayer>(15);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->tutorialReturnFlag());
    EXPECT_EQ(tutorialPageNumber(), 0);
    tapFrame(reply);
    expectPage(4);
    closeAndExpectNoPage();

    // The haircut at the next light-on (page 5), then page 6 with her content reply.
    lightOn();
    expectPage(5);
    closeTutorialPage();
    chooseCare(Menu1::kCutHairButtonTag);
    cutHair();
    reply = waitFor<yomika::MessageLayer>(15);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(savedInt("dollState"), 0);
    tapFrame(reply);
    expectPage(6);
    // The page of her changes sets the first wait after the tutorial.
    EXPECT_EQ(savedInt("eventOutBreakTime"), HelpPageLayer::kTutorialOutbreakSeconds);
    closeAndExpectNoPage();

    // The creatures (page 7): driving them away fills the experience until the doll grows,
    // and the level-up's close shows page 8.
    lightOn();
    expectPage(7);
    closeTutorialPage();
    yomika::LvUpLayer* levelUp = nullptr;
    for (int i = 0; i < 40 && !levelUp; ++i) {
        if (gameBool("lightOn")) driveAwayACreature();
        play("run 1\n");
        levelUp = openLayer<yomika::LvUpLayer>();
    }
    ASSERT_NE(levelUp, nullptr);
    play("run 5.5\n");
    ASSERT_TRUE(levelUp->isReady());
    EXPECT_EQ(tutorialPageNumber(), 0);
    tapFrame(levelUp);
    expectPage(8);
    closeAndExpectNoPage();

    // Pages 9, 10 and 11 follow each other from the next light-on; page 11 ends the tutorial.
    play("run 3\n");
    lightOn();
    expectPage(9);
    closeTutorialPage();
    expectPage(10);
    savedFlagIs("tutorialFlag", true);
    closeTutorialPage();
    expectPage(11);
    savedFlagIs("tutorialFlag", false);
    closeAndExpectNoPage();
    const Json game = dumpGame();
    for (int n = 2; n <= 10; ++n)
        EXPECT_FALSE(game["tutorialStep" + std::to_string(n)].boolean) << n;

    // From now on the doll wants again: the first outbreak comes a minute after her care.
    play("run 40\n");
    EXPECT_NE(savedInt("dollState"), 0);

    // The help pages of the others menu have their return button again.
    tapNode(buttonOf(slot::menuButtonTagBase + 4));
    engine::Node* menu = node(slot::othersMenu.tag);
    ASSERT_NE(menu, nullptr);
    tapNode(itemOf(menu, yomika::MenuGame4Layer::kHelpButtonTag));
    engine::Node* page = menu->childByTag(yomika::MenuGame4Layer::kHelpPageTagBase + 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pictureOf(itemOf(page, HelpPageLayer::kCloseButtonTag)), "button_return.png");
}

TEST_F(TutorialTest, AReturningPlayerSeesNeitherTheOpeningNorAnyPage) {
    start();
    EXPECT_EQ(openLayer<yomika::OpeningLayer>(), nullptr);
    play("post tutorialEvent0\npost tutorialEvent1\nrun 0.1\n");
    EXPECT_EQ(tutorialPageNumber(), 0);
    for (int i = 0; i < 3; ++i) {
        lightOn();
        play("run 0.1\n");
        EXPECT_EQ(tutorialPageNumber(), 0) << "light-on " << i;
        play("set dollState 1\nrun 0.1\n");
        chooseCare(Menu1::kOfferingButtonTag);
        pray(15);
        auto* reply = waitFor<yomika::MessageLayer>(15);
        ASSERT_NE(reply, nullptr);
        tapFrame(reply);
        play("run 0.1\n");
        EXPECT_EQ(tutorialPageNumber(), 0) << "reply " << i;
    }
}

// A new player whose first care fills the experience (some was earned before it: a help
// call gives some) grows before the care pages are through; the level-up's page then
// follows them, and the tutorial still reaches its end.
TEST_F(TutorialTest, ANewPlayerWhoGrowsBeforeTheCarePagesStillReachesTheLastPage) {
    startNewPlayer();
    play("run 20.2\n");
    expectPage(1);
    closeTutorialPage();
    expectPage(2);
    closeTutorialPage();
    lightOn();
    expectPage(3);
    closeTutorialPage();
    play("set exeContent 1000000\n");
    chooseCare(Menu1::kOfferingButtonTag);
    pray(15);
    yomika::MessageLayer* reply = waitFor<yomika::MessageLayer>(15);
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(savedInt("exe"), 100);
    // Her reply (she still wants the haircut) leads to page 4, the level-up opens beneath.
    tapFrame(reply);
    expectPage(4);
    closeTutorialPage();
    auto* levelUp = waitFor<yomika::LvUpLayer>(3);
    ASSERT_NE(levelUp, nullptr);
    play("run 5.5\n");
    tapFrame(levelUp);
    play("run 0.1\n");
    EXPECT_TRUE(gameBool("tutorialGrewEarly"));
    EXPECT_EQ(tutorialPageNumber(), 0);

    // The haircut; her content reply leads to page 6, and the level-up's page 8 follows it.
    lightOn();
    expectPage(5);
    closeTutorialPage();
    chooseCare(Menu1::kCutHairButtonTag);
    cutHair();
    reply = waitFor<yomika::MessageLayer>(15);
    ASSERT_NE(reply, nullptr);
    tapFrame(reply);
    expectPage(6);
    closeTutorialPage();
    expectPage(8);
    closeAndExpectNoPage();

    // The lit room stays lit while she is content: its pages come one after another.
    lightOn();
    for (int page : {7, 9, 10}) {
        expectPage(page);
        closeTutorialPage();
    }
    expectPage(11);
    savedFlagIs("tutorialFlag", false);
    closeAndExpectNoPage();
}

// Leaving half-way: the player is a member from the opening on, so the next launch is a
// returning player's, without the tutorial, and the doll wants again.
TEST(TutorialProgram, ANewPlayerWhoLeavesHalfWayFindsTheDollWantingOnTheNextLaunch) {
    yomika::test::GamePlay game;
    // Past the opening, page 1 open: the game is closed.
    ASSERT_EQ(game.play("run 30\ndump state\n"), 0);
    EXPECT_TRUE(game.last("state")["member"].boolean);
    EXPECT_TRUE(game.last("state")["tutorialFlag"].boolean);
    ASSERT_EQ(game.play("run 40\ndump game\ndump state\n", yomika::test::GamePlay::kStart + 600),
              0);
    const Json& again = game.last("game");
    EXPECT_FALSE(again["openingPending"].boolean);
    for (int n = 2; n <= 10; ++n)
        EXPECT_FALSE(again["tutorialStep" + std::to_string(n)].boolean) << n;
    const Json& state = game.last("state");
    EXPECT_FALSE(state["tutorialFlag"].boolean);
    EXPECT_NE(state["dollState"].number, 0);
}

}  // namespace
}  // namespace storytest
