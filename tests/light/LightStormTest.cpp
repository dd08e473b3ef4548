// Many light changes, photographs, rewards and absences in a random order: the room is always
// either dark or lit, never both, there is at most one doll, and the creatures keep count.
#include <random>
#include <unordered_set>

#include "game/kit/ScreenShot.h"
#include "tests/light/LightFixture.h"

namespace lighttest {
namespace {

class LightStormTest : public LightTest {
protected:
    void expectSound() {
        const Json game = dumpGame();
        EXPECT_EQ(countTagged(slot::darkRoom.tag) + countTagged(slot::litRoom.tag), 1);
        EXPECT_EQ(countTagged(slot::litRoom.tag), game["lightOn"].boolean ? 1 : 0);
        EXPECT_LE(countTagged(slot::doll.tag), 1);
        EXPECT_GE(game["creatureCount"].number, 0);
        EXPECT_LE(game["creatureCount"].number, 24);
        const std::vector<int> removedTags = ints(game["removedCreatureTags"]);
        const std::unordered_set<int> removed(removedTags.begin(), removedTags.end());
        int shown = 0;
        for (int tag : ints(game["creatureTags"])) {
            engine::Node* creature = node(tag);
            if (removed.contains(tag)) {
                // Hidden while it ends its hop, then gone.
                if (creature) {
                    EXPECT_FALSE(creature->isVisible()) << tag;
                }
            } else {
                ASSERT_NE(creature, nullptr) << tag;
                ++shown;
            }
        }
        EXPECT_LE(shown, 24);
        EXPECT_GE(savedInt("exe"), 0);
        EXPECT_LE(savedInt("exe"), 100);
    }
};

TEST_F(LightStormTest, TheRoomStaysWholeThroughAnyOrderOfEvents) {
    launchReturning(0, 6);
    std::mt19937 random(20261223);
    // The photograph's two events always come together (below).
    const char* events[] = {"snsSuccessEvent", "snsErrorMessage1", "sutraChantEvent"};
    int seen[2] = {};
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        switch (random() % 7) {
            case 0:
                if (!gameBool("lightOn")) scene().switchLiteOn();
                break;
            case 1:
                scene().light().switchLiteOff();
                break;
            case 2:
                play("post " + std::string(events[random() % std::size(events)]) + "\n");
                break;
            case 3:
                play("away " + std::to_string(random() % 400) + "\n");
                break;
            case 4:
                play("set dollState " + std::to_string(random() % 4) + "\n");
                break;
            default:
                play("run " + std::to_string(0.1 + (random() % 80) / 10.0) + "\n");
                break;
        }
        // A photograph is always taken between its two events.
        if (round % 7 == 0) {
            play("post switchLiteOnScreenShot\n");
            (void)yomika::saveScreenShot();
            play("post switchLiteOffScreenShot\n");
        }
        expectSound();
        seen[gameBool("lightOn") ? 1 : 0] += 1;
        if (HasFatalFailure()) return;
    }
    // Both rooms were played through.
    EXPECT_GT(seen[0], 10);
    EXPECT_GT(seen[1], 10);
}

}  // namespace
}  // namespace lighttest
