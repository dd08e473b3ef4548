// The typical cycle from the outbreak to the reply and the level-up: the doll's need comes
// from the per-frame check, and the player answers whatever it is.
#include "game/model/StatusCalcService.h"
#include "game/overlays/LvUpLayer.h"
#include "tests/care/CareFixture.h"
#include "tests/support/CaseNames.h"

namespace caretest {
namespace {

using Menu1 = yomika::MenuGame1Layer;

// The second the outbreak comes at, and the need the draw at that second gives.
struct Outbreak {
    int second;
    int need;
};

void PrintTo(const Outbreak& o, std::ostream* out) {
    *out << "second " << o.second << ", need " << o.need;
}

class TypicalCycleTest : public CareTest, public ::testing::WithParamInterface<Outbreak> {
protected:
    void offerAndPray() {
        lightOn();
        chooseCare(Menu1::kOfferingButtonTag);
        ASSERT_TRUE(gameBool("prayMode"));
        for (int i = 0; i < 15; ++i)
            tapNode(buttonOf(slot::prayButton.tag));
        ASSERT_FALSE(gameBool("prayMode"));
        play("run 7\n");  // counted, light off, the reply
        ASSERT_FALSE(gameBool("lightOn"));
    }
    void cutHair() {
        lightOn();
        chooseCare(Menu1::kCutHairButtonTag);
        ASSERT_TRUE(gameBool("scissorsMode"));
        engine::Node* doll = node(slot::doll.tag);
        ASSERT_NE(doll, nullptr);
        const engine::Vec2 at = doll->worldPosition();
        const std::string a =
            std::to_string((at.x - 4) / kWidth) + " " + std::to_string(at.y / kHeight);
        const std::string b =
            std::to_string((at.x + 4) / kWidth) + " " + std::to_string(at.y / kHeight);
        // Never more than nine cuts at one a second.
        play("drag " + a + " " + b + " 10\n");
        ASSERT_FALSE(gameBool("scissorsMode"));
        play("run 7\n");
        ASSERT_FALSE(gameBool("lightOn"));
    }
    // One point short of the next level.
    void nearlyFullBar() {
        const int table = yomika::StatusCalcService::create()->exeTable(savedOr("level", 1));
        setSaved("exeContent", table - 1);
        setSaved("exe", 99);
    }
    // The reply is read: a tap closes it.
    void readReply() { play("tap 0.5 0.4\nrun 0.5\n"); }
    // The level-up's words wait for a tap once the effect has played.
    void closeLevelUp() {
        play("run 7\ntap 0.5 0.4\nrun 0.5\n");
        for (const auto& child : scene().children()) {
            if (auto* layer = dynamic_cast<yomika::LvUpLayer*>(child.get())) {
                ASSERT_FALSE(layer->isVisible());
            }
        }
    }
};

TEST_P(TypicalCycleTest, TheOutbreakGivesANeedTheCareAnswersItAndAFullBarLevelsUp) {
    start();
    // The need is drawn at the outbreak's second: the start picks it.
    play("clock " + std::to_string(kStart + GetParam().second) + "\n");
    setSaved("dollState", 0);
    // The wait ends while the gauge still holds something: an empty one is game over.
    setSaved("eventOutBreakTime", 30000);
    setSaved("lastDollGaugeMaxTime", clock_->now() - 29990);
    play("run 29\n");
    EXPECT_EQ(savedInt("dollState"), 0);
    play("run 12\n");  // the check finds the wait over; the need comes 2 s later
    const int need = savedInt("dollState");
    ASSERT_EQ(need, GetParam().need);

    nearlyFullBar();
    if (need == 1 || need == 3) {
        offerAndPray();
        EXPECT_EQ(posts[need == 3 ? "makeContinueMessage" : "makeGoodMessage"], 1);
    }
    if (need == 3) {
        EXPECT_EQ(savedInt("dollState"), 2);
        readReply();
        EXPECT_EQ(posts["levelUpEvent"], 1);
        EXPECT_EQ(savedInt("level"), 2);
        closeLevelUp();
        nearlyFullBar();
        posts.clear();
    }
    if (need >= 2) {
        cutHair();
        EXPECT_EQ(posts["makeGoodMessage"], 1);
    }
    EXPECT_EQ(savedInt("dollState"), 0);
    EXPECT_EQ(savedOr("exe", 0), 100);
    readReply();
    EXPECT_EQ(posts["levelUpEvent"], 1);
    EXPECT_EQ(savedInt("level"), need == 3 ? 3 : 2);
    EXPECT_EQ(savedOr("exe", 0), 0);
}

// At these seconds the draws give a haircut, an offering and both: each answer is played.
INSTANTIATE_TEST_SUITE_P(Seconds, TypicalCycleTest,
                         ::testing::Values(Outbreak{0, 2}, Outbreak{1, 1}, Outbreak{4, 3}),
                         yomika::test::ByPrinting{});

}  // namespace
}  // namespace caretest
