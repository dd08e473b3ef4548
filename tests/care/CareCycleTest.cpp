// Whole care cycles played through the harness: light on, the care menu, the offering with its
// prayers or the haircut, the count 4 s later, the light off 5 s later and the doll's reply.
#include "tests/care/CareFixture.h"

namespace caretest {
namespace {

using Menu1 = yomika::MenuGame1Layer;

class CareCycleTest : public CareTest {
protected:
    // Presses the pray button `times` times.
    void pray(int times) {
        for (int i = 0; i < times; ++i)
            tapNode(buttonOf(slot::prayButton.tag));
    }
    std::int32_t now() { return clock_->now(); }
};

TEST_F(CareCycleTest, AnOfferingWithFifteenPrayersRefillsTheGaugeAndTheDollAnswers) {
    start();
    setSaved("dollGauge", 60);
    setSaved("dollState", 1);
    lightOn();
    openCareMenu();
    EXPECT_EQ(careMenu()->zOrder(), slot::careMenu.z);
    EXPECT_EQ(careMenu()->tag(), slot::careMenu.tag);

    tapNode(careButton(Menu1::kOfferingButtonTag));
    EXPECT_EQ(posts["offering"], 1);
    EXPECT_EQ(careMenu(), nullptr);  // closed, it left the room
    EXPECT_TRUE(gameBool("prayMode"));
    ASSERT_NE(buttonOf(slot::prayButton.tag), nullptr);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(node(slot::menuButtonTagBase + k)->isVisible()) << k;
        EXPECT_TRUE(node(slot::inactiveButtonTagBase + k)->isVisible()) << k;
    }

    (void)audio_->takeCalls();
    pray(3);
    EXPECT_EQ(gameInt("prayCount"), 3);
    engine::Node* small = allWithTag(slot::prayParticlesTag).back();
    EXPECT_FLOAT_EQ(small->scaleX(), 1.0f);
    EXPECT_EQ(small->zOrder(), slot::prayParticles.z);
    // A gauge of 60 prays with the dimmer particles.
    EXPECT_EQ(particleFile(small), "prayeffect2.plist");
    pray(1);
    EXPECT_FLOAT_EQ(allWithTag(slot::prayParticlesTag).back()->scaleX(), 1.2f);
    pray(10);
    EXPECT_EQ(gameInt("prayCount"), 14);
    EXPECT_FLOAT_EQ(allWithTag(slot::prayParticlesTag).back()->scaleX(), 1.4f);
    EXPECT_EQ(effectCount(dumpAudio(), "se_pray.mp3"), 14);

    pray(1);  // the fifteenth
    const std::int32_t prayedAt = now();
    EXPECT_EQ(buttonOf(slot::prayButton.tag), nullptr);
    EXPECT_FALSE(gameBool("prayMode"));
    EXPECT_EQ(gameInt("prayCount"), 0);
    engine::Node* praise = allWithTag(slot::prayParticlesTag).back();
    EXPECT_EQ(praise->zOrder(), 57);
    EXPECT_FLOAT_EQ(praise->scaleX(), 1.4f);
    EXPECT_GT(praise->numberOfRunningActions(), 0u);

    play("run 3.8\n");
    EXPECT_EQ(savedOr("exe", 0), 0);
    EXPECT_EQ(savedInt("lastDollGaugeMaxTime"), kStart);
    play("run 0.4\n");
    EXPECT_GT(savedOr("exe", 0), 0);
    EXPECT_GE(savedInt("lastDollGaugeMaxTime"), prayedAt + 3);
    EXPECT_TRUE(gameBool("lightOn"));
    play("run 1.0\n");
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_EQ(node(slot::doll.tag), nullptr);
    EXPECT_TRUE(node(slot::menuButtonTagBase + 2)->isVisible());

    play("run 1.5\n");
    EXPECT_EQ(posts["makeGoodMessage"], 1);
    EXPECT_EQ(savedInt("dollState"), 0);
}

TEST_F(CareCycleTest, AnOfferingToADollThatWantsBothLeavesTheGaugeAndAsksForTheHaircut) {
    start();
    setSaved("dollGauge", 90);
    setSaved("dollState", 3);
    lightOn();
    chooseCare(Menu1::kOfferingButtonTag);
    ASSERT_TRUE(gameBool("prayMode"));
    pray(3);
    // Above 70 the brighter prayer.
    EXPECT_EQ(particleFile(allWithTag(slot::prayParticlesTag).back()), "prayeffect.plist");
    pray(12);
    play("run 4.2\n");
    EXPECT_GT(savedOr("exe", 0), 0);
    EXPECT_EQ(savedInt("lastDollGaugeMaxTime"), kStart);  // not refilled
    play("run 2.5\n");
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_EQ(posts["makeContinueMessage"], 1);
    EXPECT_EQ(savedInt("dollState"), 2);
    EXPECT_EQ(node(slot::hair2.tag), nullptr);  // the hair goes with the light
}

struct HairCase {
    const char* what;
    int gauge;
    int stage;
    int cuts;                        // cuts before the stroke that ends the haircut
    std::vector<int> hiddenInOrder;  // hair tags hidden by the cuts
};

class HairCutCycleTest : public CareCycleTest, public ::testing::WithParamInterface<HairCase> {};

// The stage at the gauge of 90 is drawn at light-on when the tutorial is over: an odd draw
// gives 3. The draw is reseeded with the second, so a second can be chosen.
std::int32_t secondWithDraw(bool odd) {
    for (std::int32_t t = CareTest::kStart + 100;; ++t) {
        ::srand48(t);
        if ((::lrand48() % 2 == 1) == odd) return t;
    }
}

TEST_P(HairCutCycleTest, CutsUntilTheHairIsShortThenPraiseCountAndLightOff) {
    const HairCase& c = GetParam();
    start();
    setSaved("dollGauge", c.gauge);
    setSaved("dollState", 2);
    play("clock " + std::to_string(secondWithDraw(c.stage == 3)) + "\n");
    lightOn();
    ASSERT_EQ(gameInt("hairCutCount"), 11 - c.cuts);
    chooseCare(Menu1::kCutHairButtonTag);
    EXPECT_EQ(posts["cutHairing"], 1);
    ASSERT_TRUE(gameBool("scissorsMode"));
    EXPECT_FALSE(node(slot::menuButtonTagBase + 2)->isVisible());

    engine::Node* doll = node(slot::doll.tag);
    ASSERT_NE(doll, nullptr);
    const engine::Vec2 at = doll->worldPosition();
    const auto fx = [&](float dx) { return std::to_string((at.x + dx) / kWidth); };
    const std::string y = std::to_string(at.y / kHeight);
    (void)audio_->takeCalls();

    // Each second of strokes gives one cut; the first hair goes after a second.
    play("down " + fx(-5) + " " + y + "\n");
    ASSERT_NE(node(slot::scissors.tag), nullptr);
    EXPECT_EQ(node(slot::scissors.tag)->zOrder(), slot::scissors.z);
    std::vector<int> hidden;
    for (int cut = 0; cut < c.cuts; ++cut) {
        // Strokes on every frame until the cut comes, and not one more.
        const int before = gameInt("hairCutCount");
        int frames = 0;
        while (gameInt("hairCutCount") == before && frames < 90) {
            play("move " + fx(frames % 2 ? 5.f : -5.f) + " " + y + "\nrun 0.0166\n");
            ++frames;
        }
        EXPECT_GE(frames, 59) << "cut " << cut << " came early";
        for (int tag : {10, 9, 8, 7}) {
            if (!node(tag)->isVisible() &&
                std::find(hidden.begin(), hidden.end(), tag) == hidden.end() &&
                std::find(c.hiddenInOrder.begin(), c.hiddenInOrder.end(), tag) !=
                    c.hiddenInOrder.end()) {
                hidden.push_back(tag);
            }
        }
        EXPECT_EQ(gameInt("hairCutCount"), 12 - c.cuts + cut) << "cut " << cut;
    }
    EXPECT_EQ(hidden, c.hiddenInOrder);
    EXPECT_EQ(effectCount(dumpAudio(), "se_haircut.mp3"), c.cuts);
    // The cut that passes 10 does not end it: the finger lifted now leaves scissors mode on.
    play("up " + fx(0) + " " + y + "\n");
    EXPECT_TRUE(gameBool("scissorsMode"));
    EXPECT_EQ(node(slot::scissors.tag), nullptr);

    play("down " + fx(0) + " " + y + "\nmove " + fx(3) + " " + y + "\n");
    EXPECT_FALSE(gameBool("scissorsMode"));
    EXPECT_EQ(node(slot::scissors.tag), nullptr);
    EXPECT_EQ(allWithTag(slot::prayParticlesTag).back()->zOrder(), 57);
    play("up " + fx(3) + " " + y + "\nrun 3.9\n");
    EXPECT_EQ(savedOr("exe", 0), 0);
    play("run 0.3\n");
    EXPECT_GT(savedOr("exe", 0), 0);
    EXPECT_EQ(gameInt("hairCutCount"), 0);
    EXPECT_TRUE(gameBool("lightOn"));
    play("run 1.0\n");
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_TRUE(node(slot::menuButtonTagBase + 2)->isVisible());
    play("run 1.5\n");
    EXPECT_EQ(posts["makeGoodMessage"], 1);
    EXPECT_EQ(savedInt("dollState"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, HairCutCycleTest,
                         ::testing::Values(HairCase{"stage2", 90, 2, 3, {8, 7}},
                                           HairCase{"stage3", 90, 3, 4, {9, 8, 7}},
                                           HairCase{"stage4", 60, 4, 5, {10, 9, 8, 7}}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace caretest
