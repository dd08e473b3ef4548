// A store edited or damaged to hold integers far outside their ranges: the game plays on with
// each value held to its key's range, and no arithmetic of the room overflows on them.
#include <climits>

#include "engine/nodes/ProgressBar.h"
#include "tests/main/MainSceneFixture.h"
#include "tests/support/CaseNames.h"

namespace maintest {
namespace {

namespace slot = yomika::slot;

struct HostileStore {
    const char* name;
    int stored;  // written to every integer key but the time stamps
    const char* levelLabel;
    const char* nextLevelLabel;
    float bar;  // the experience bar's fill
};

void PrintTo(const HostileStore& c, std::ostream* out) {
    *out << c.name;
}

class HostileSavedStateTest : public MainSceneTest,
                              public ::testing::WithParamInterface<HostileStore> {};

TEST_P(HostileSavedStateTest, IsPlayedWithEveryValueHeldToItsRange) {
    const HostileStore& c = GetParam();
    setSaved("member", true);
    setSaved("startTime", kStart);
    setSaved("lastDollGaugeMaxTime", kStart - 50);
    setSaved("lastLoginTime", kStart);
    for (const char* key : {"lastBlackCretureCount", "pastDay", "level", "exe", "exeContent",
                            "dollGauge", "dollState", "eventOutBreakTime"}) {
        setSaved(key, c.stored);
    }
    launch();
    EXPECT_EQ(labelText(slot::levelLabel.tag), c.levelLabel);
    EXPECT_EQ(labelText(slot::nextLevelLabel.tag), c.nextLevelLabel);
    play("run 3\n");
    auto* bar = dynamic_cast<engine::ProgressBar*>(node(slot::expBar.tag));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->percentage(), c.bar);

    play("background\naway 60\nrun 1\n");
    const int creatures = gameInt("creatureCount");
    EXPECT_GE(creatures, 0);
    EXPECT_LE(creatures, 24);
    scene().status().makeLvUpdate();
    scene().status().makeExpMesUpdate();
    EXPECT_EQ(labelText(slot::levelLabel.tag), c.levelLabel);
    EXPECT_EQ(labelText(slot::nextLevelLabel.tag), c.nextLevelLabel);

    // Reads hold the values to their ranges; they do not rewrite the store, which `dump
    // state` shows as it is.
    EXPECT_EQ(dumpState()["level"].number, static_cast<double>(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, HostileSavedStateTest,
    ::testing::Values(
        HostileStore{"AllAtIntMin", INT_MIN, "お世話レベル：1", "次のレベルまで　後100％", 0},
        HostileStore{"AllBelowTheirRanges", -1, "お世話レベル：1", "次のレベルまで　後100％", 0},
        HostileStore{"AllAtIntMax", INT_MAX, "お世話レベル：16", "次のレベルまで　後0％", 100}),
    yomika::test::ByName{});

}  // namespace
}  // namespace maintest
