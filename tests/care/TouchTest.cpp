// Touches on the room: the guard, driving creatures away, the scissors and their strokes.
#include "tests/care/CareFixture.h"

namespace caretest {
namespace {

using Menu1 = yomika::MenuGame1Layer;

class TouchTest : public CareTest {
protected:
    // A returning player whose creatures gathered while away: `count` of them in the dark.
    void startWithCreatures(int count) {
        start();
        setSaved("dollState", 0);
        play("away " + std::to_string(count * 25 / 2 + 1) + "\nrun 0.1\n");
        ASSERT_EQ(gameInts("creatureTags").size(), static_cast<std::size_t>(count));
        ASSERT_TRUE(gameBool("creaturesActive"));
        (void)audio_->takeCalls();
    }
    engine::Node* creature(std::size_t i) { return node(gameInts("creatureTags").at(i)); }
    engine::Node* auraOf(int tag) { return node(gameIntMap("creatureEffectTags").at(tag)); }
    bool removed(int tag) {
        const std::vector<int> r = gameInts("removedCreatureTags");
        return std::find(r.begin(), r.end(), tag) != r.end();
    }
    // A creature held still at a point of the window.
    void holdAt(engine::Node* n, engine::Vec2 p) {
        n->stopAllActions();
        n->setPosition(p);
    }
    std::string point(engine::Vec2 p) {
        return std::to_string(p.x / kWidth) + " " + std::to_string(p.y / kHeight);
    }
};

TEST_F(TouchTest, CreaturesThatGatheredWhileAwayAreDrivenAwayInTheDarkOnceEach) {
    startWithCreatures(4);
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_EQ(gameInt("creatureCount"), 4);
    const std::vector<int> tags = gameInts("creatureTags");
    int count = 4;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        SCOPED_TRACE(tags[i]);
        const engine::Vec2 at{0.1f * kWidth + 120.0f * i, 0.3f * kHeight};
        holdAt(creature(i), at);
        const int exeBefore = savedOr("exe", 0);
        tapPoint(at);
        EXPECT_TRUE(removed(tags[i]));
        // Held still, it left the room in the frame after the touch; its aura stays hidden
        // until the light changes.
        EXPECT_EQ(creature(i), nullptr);
        EXPECT_FALSE(auraOf(tags[i])->isVisible());
        EXPECT_EQ(auraOf(tags[i])->zOrder(), slot::retiredCreatureZ);
        EXPECT_EQ(gameInt("creatureCount"), --count);
        EXPECT_NE(node(slot::burstParticles.tag), nullptr);
        EXPECT_GT(savedOr("exe", 0), exeBefore);
        // Touched again where it lay: nothing more.
        tapPoint(at);
        EXPECT_EQ(gameInt("creatureCount"), count);
    }
    EXPECT_EQ(effectCount(dumpAudio(), "se_blackcreture.mp3"), 4);
    EXPECT_EQ(gameInts("removedCreatureTags").size(), 4u);
}

TEST_F(TouchTest, OneTapDrivesAwayEveryCreatureUnderItInTheOrderTheyCame) {
    startWithCreatures(3);
    const engine::Vec2 at{0.5f * kWidth, 0.3f * kHeight};
    holdAt(creature(0), at);
    holdAt(creature(2), at + engine::Vec2{10, 5});
    holdAt(creature(1), {0.9f * kWidth, 0.9f * kHeight});
    tapPoint(at);
    const Json game = dumpGame();
    const std::vector<int> tags = ints(game["creatureTags"]);
    const std::vector<int> expected = {tags[0], tags[2]};
    EXPECT_EQ(ints(game["removedCreatureTags"]), expected);
    EXPECT_EQ(game["creatureCount"].number, 1);
    EXPECT_EQ(effectCount(dumpAudio(), "se_blackcreture.mp3"), 2);
}

TEST_F(TouchTest, CreaturesCanBeDrivenAwayWhateverTheDollWants) {
    startWithCreatures(3);
    for (int state : {1, 2, 3}) {
        SCOPED_TRACE(state);
        setSaved("dollState", state);
        const engine::Vec2 at{0.3f * kWidth, 0.3f * kHeight};
        holdAt(creature(state - 1), at);
        tapPoint(at);
        EXPECT_TRUE(removed(gameInts("creatureTags")[state - 1]));
    }
}

TEST_F(TouchTest, NoTouchIsTakenWhileALevelUpIsDueOrTheRoomIsLocked) {
    startWithCreatures(2);
    // At the last level the help-call reward below fills no bar, so its end unlocks the room.
    setSaved("level", 15);
    const engine::Vec2 at{0.4f * kWidth, 0.3f * kHeight};
    holdAt(creature(0), at);
    holdAt(creature(1), at);
    // Scissors out, so that a touch that got through would bring them.
    play("set dollState 2\npost cutHairing\n");
    ASSERT_TRUE(gameBool("scissorsMode"));

    setSaved("exe", 100);
    play("down " + point(at) + "\n");
    EXPECT_EQ(node(slot::scissors.tag), nullptr);
    EXPECT_TRUE(gameInts("removedCreatureTags").empty());
    // The touch was not claimed: its moves reach nobody, even once the bar is no longer full.
    setSaved("exe", 0);
    play("move " + point(at) + "\nup " + point(at) + "\n");
    EXPECT_TRUE(gameInts("removedCreatureTags").empty());
    EXPECT_EQ(gameInt("creatureCount"), 2);

    // A help-call reward locks the room until her voice, 6 s later in the dark.
    play("post snsSuccessEvent\n");
    ASSERT_TRUE(gameBool("touchLocked"));
    play("tap " + point(at) + "\n");
    EXPECT_TRUE(gameInts("removedCreatureTags").empty());
    EXPECT_EQ(node(slot::scissors.tag), nullptr);
    play("run 6.1\n");
    ASSERT_FALSE(gameBool("touchLocked"));
    play("tap 0.5 0.4\n");  // the reply that came with the reward is read and closed
    holdAt(creature(0), at);
    holdAt(creature(1), at);
    play("tap " + point(at) + "\n");
    EXPECT_EQ(gameInts("removedCreatureTags").size(), 2u);
}

class ScissorsTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        start();
        setSaved("dollGauge", 90);
        setSaved("dollState", 2);
        lightOn();
        chooseCare(Menu1::kCutHairButtonTag);
        ASSERT_TRUE(gameBool("scissorsMode"));
        doll = node(slot::doll.tag);
        ASSERT_NE(doll, nullptr);
        (void)audio_->takeCalls();
    }
    engine::Node* doll = nullptr;
};

TEST_F(ScissorsTest, TheScissorsFollowTheFingerAndGoWhenItLifts) {
    const engine::Vec2 a{0.2f * kWidth, 0.8f * kHeight};
    const engine::Vec2 b{0.25f * kWidth, 0.75f * kHeight};
    play("down " + point(a) + "\n");
    engine::Node* scissors = node(slot::scissors.tag);
    ASSERT_NE(scissors, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(scissors)->pictureName(), "hasami1.png");
    EXPECT_NEAR(scissors->position().x, a.x, 0.01f);
    play("move " + point(b) + "\n");
    EXPECT_NEAR(node(slot::scissors.tag)->position().y, b.y, 0.01f);
    // Nowhere near the doll or her hair: no stroke.
    EXPECT_FALSE(scene().isScheduled("cutHairCount"));
    play("up " + point(b) + "\n");
    EXPECT_EQ(node(slot::scissors.tag), nullptr);
    EXPECT_TRUE(gameBool("scissorsMode"));
    play("down " + point(a) + "\n");
    EXPECT_EQ(allWithTag(slot::scissors.tag).size(), 1u);
    EXPECT_NEAR(node(slot::scissors.tag)->position().x, a.x, 0.01f);
    play("up " + point(a) + "\n");
}

TEST_F(ScissorsTest, StrokesFasterThanOncePerSecondStillCutOncePerSecond) {
    const int before = gameInt("hairCutCount");
    const engine::Vec2 at = doll->worldPosition();
    play("drag " + point(at - engine::Vec2{5, 0}) + " " + point(at + engine::Vec2{5, 0}) +
         " 3.0\n");
    const int cuts = gameInt("hairCutCount") - before;
    EXPECT_GE(cuts, 2);
    EXPECT_LE(cuts, 3);
    EXPECT_FALSE(allWithTag(slot::hairCutParticles.tag).empty());  // the strokes' snips
    play("run 1.1\n");  // the cut the last strokes started
    const int allCuts = gameInt("hairCutCount") - before;
    EXPECT_LE(allCuts, 3);
    EXPECT_EQ(effectCount(dumpAudio(), "se_haircut.mp3"), allCuts);
}

TEST_F(ScissorsTest, AStrokeOverAHiddenHairPictureCounts) {
    engine::Node* longest = node(slot::hair5.tag);
    ASSERT_NE(longest, nullptr);
    ASSERT_FALSE(longest->isVisible());  // stage 2 shows only the two shorter pictures
    const engine::Vec2 far{0.15f * kWidth, 0.9f * kHeight};
    longest->setPosition(far);
    play("down " + point(far) + "\nmove " + point(far + engine::Vec2{2, 0}) + "\n");
    EXPECT_TRUE(scene().isScheduled("cutHairCount"));
    EXPECT_NE(node(slot::hairCutParticles.tag), nullptr);
    play("up " + point(far) + "\n");
}

TEST_F(ScissorsTest, WithNeitherDollNorHairTheScissorsOnlyMove) {
    for (int tag : {slot::doll.tag, 7, 8, 9, 10}) {
        while (engine::Node* n = node(tag))
            scene().removeChild(n);
    }
    const engine::Vec2 at{0.5f * kWidth, 0.5f * kHeight};
    play("down " + point(at) + "\nmove " + point(at + engine::Vec2{0, 10}) + "\n");
    EXPECT_NEAR(node(slot::scissors.tag)->position().y, at.y + 10, 0.01f);
    EXPECT_FALSE(scene().isScheduled("cutHairCount"));
    play("up " + point(at) + "\n");
}

}  // namespace
}  // namespace caretest
