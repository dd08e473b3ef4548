// Thousands of random touches, drags, Back presses and trips to the background over a lit
// room full of creatures, with care under way now and then. Nothing may crash or leak, and
// the game's numbers stay where they belong.
#include <random>
#include <set>
#include <sstream>

#include "tests/care/CareFixture.h"
#include "tests/support/CaseNames.h"

namespace caretest {
namespace {

// Plays random script commands against one running game in batches and checks its counters after
// each batch. The test parameter seeds the generator, which picks the commands and their
// positions; some positions come from where creatures are at that moment, so the script depends on
// the game's state as well as the seed. A state dump taken before each batch is the baseline that
// bounds how many drive-away sounds the batch may cause. Input state carries over from one command
// to the next, and game state from one batch to the next.
class TouchStormTest : public CareTest, public ::testing::WithParamInterface<unsigned> {
protected:
    // One random command line.
    std::string randomCommand(std::mt19937& random) {
        // Reaches a little past both edges, so some touches fall outside the window.
        std::uniform_real_distribution<float> fraction(-0.05f, 1.05f);
        std::uniform_int_distribution<int> pick(0, 99);
        const auto at = [&] {
            std::ostringstream p;
            p << fraction(random) << ' ' << fraction(random);
            return p.str();
        };
        // One roll is compared with rising limits, so each gap is a percentage: below 15 is 15%,
        // 15 to 24 is 10%. A roll of 70 passes every test up to 68 and becomes an "up". Rolls 89
        // to 99 fall through to the plain run.
        const int roll = pick(random);
        if (roll < 15) return "tap " + onACreature(random);
        if (roll < 25) return "tap " + onAButton(random);
        if (roll < 45) return "tap " + at();
        if (roll < 60) {
            std::uniform_real_distribution<float> seconds(0.02f, 0.6f);
            return "drag " + at() + " " + at() + " " + std::to_string(seconds(random));
        }
        // Leaves the finger down, so the commands that follow arrive in the middle of a touch.
        if (roll < 68) return "down " + at() + "\nmove " + at() + "\nmove " + at();
        if (roll < 72) return "up " + at();
        if (roll < 75) return "back";
        if (roll < 78) return "background\nrun 0.1\nforeground";
        if (roll < 80) return "away " + std::to_string(pick(random) * 3);
        if (roll < 84) return "set dollState " + std::to_string(pick(random) % 4);
        if (roll < 86) return "post offering";
        if (roll < 88) return "post cutHairing";
        // Gives 1 to 100, so a full bar can come up too.
        if (roll < 89) return "set exe " + std::to_string(pick(random) + 1);
        std::uniform_real_distribution<float> seconds(0.01f, 1.5f);
        return "run " + std::to_string(seconds(random));
    }

    // Where one of the creatures made so far is now, driven away or not.
    std::string onACreature(std::mt19937& random) {
        // This list still holds creatures already driven away, whose nodes may be gone; the
        // fallback point below then stands.
        const std::vector<int> tags = gameInts("creatureTags");
        engine::Vec2 p{0.5f * kWidth, 0.4f * kHeight};
        if (!tags.empty()) {
            const int tag =
                tags[std::uniform_int_distribution<std::size_t>(0, tags.size() - 1)(random)];
            if (engine::Node* n = node(tag)) p = n->worldPosition();
        }
        std::ostringstream out;
        out << p.x / kWidth << ' ' << p.y / kHeight;
        return out.str();
    }
    // The light switch, the care button, the pray button and the care menu's buttons.
    static std::string onAButton(std::mt19937& random) {
        // The draw below must match the number of entries here: indexes 0 to 5 for six buttons.
        static const char* const kButtons[] = {"0.82 0.43", "0.119 0.17", "0.5 0.35",
                                               "0.5 0.70",  "0.5 0.58",   "0.5 0.29"};
        return kButtons[std::uniform_int_distribution<int>(0, 5)(random)];
    }

    // Subtracts the removed tags from all tags made: made {1, 2, 3} with removed {2} gives {1, 3}.
    static std::vector<int> creaturesPresent(const Json& game) {
        std::vector<int> present;
        const std::vector<int> removed = ints(game["removedCreatureTags"]);
        for (int tag : ints(game["creatureTags"])) {
            if (std::find(removed.begin(), removed.end(), tag) == removed.end())
                present.push_back(tag);
        }
        return present;
    }
    // Counts drive-aways by their sound, taking either of the two effect files as one.
    static int driveAways(const std::vector<Json>& audio) {
        int n = 0;
        for (const Json& call : audio) {
            if (call["op"].string != "effect" || !call.has("file")) continue;
            const std::string& file = call["file"].string;
            if (file == "se_blackcreture.mp3" || file == "se_hikagemono1.mp3") ++n;
        }
        return n;
    }
};

TEST_P(TouchStormTest, NothingBreaksAndTheNumbersStayInRange) {
    // Set before the start so that the game opens with these creatures, as asserted below.
    setSaved("lastBlackCretureCount", 20);
    start();
    setSaved("dollState", 0);
    lightOn();
    ASSERT_EQ(gameInt("creatureCount"), 20);

    std::mt19937 random(GetParam());
    constexpr int kBatches = 40;
    constexpr int kCommandsPerBatch = 50;
    for (int batch = 0; batch < kBatches; ++batch) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        const Json before = dumpGame();
        const std::vector<int> presentBefore = creaturesPresent(before);
        const std::size_t madeBefore = before["creatureTags"].array.size();
        (void)dumpAudio();

        for (int i = 0; i < kCommandsPerBatch; ++i)
            play(randomCommand(random) + "\n");
        // Lifts a finger that a "down" may have left on the screen and lets frames run before the
        // state is read.
        play("up 0.5 0.5\nrun 0.1\n");
        ASSERT_FALSE(runtime_->director().hasEnded());

        const Json game = dumpGame();
        EXPECT_GE(game["creatureCount"].number, 0);
        EXPECT_LE(game["creatureCount"].number, 24);
        const int exe = savedOr("exe", 0);
        EXPECT_GE(exe, 0);
        EXPECT_LE(exe, 100);
        const int level = savedOr("level", 1);
        EXPECT_GE(level, 1);
        EXPECT_LE(level, 15);
        EXPECT_GE(game["prayCount"].number, 0);
        EXPECT_LT(game["prayCount"].number, 15);
        EXPECT_LE(allWithTag(slot::prayButton.tag).size(), 1u);
        EXPECT_LE(allWithTag(slot::scissors.tag).size(), 1u);
        // A creature is driven away at most once: no more drive-aways than creatures that
        // could still be driven away.
        const std::vector<int> made = ints(game["creatureTags"]);
        // Unsigned, so it relies on the list never getting shorter. With 15 present before and the
        // list growing from 20 to 23, at most 18 drive-aways are allowed.
        const std::size_t madeDuring = made.size() - madeBefore;
        EXPECT_LE(static_cast<std::size_t>(driveAways(dumpAudio())),
                  presentBefore.size() + madeDuring);
        const std::set<int> distinct(made.begin(), made.end());
        EXPECT_EQ(distinct.size(), made.size());
        // The checks above don't stop the test themselves; leaving here keeps later batches from
        // repeating the same failure.
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TouchStormTest, ::testing::Values(1u, 2u),
                         yomika::test::ByNumber{"seed"});

}  // namespace
}  // namespace caretest
