// Every curse mission played from its saved flags to its clear: the curse saved, the clear
// sound, the picture left in the room, the light going off and the clear message after it.
#include "tests/missions/MissionPlays.h"

namespace missiontest {
namespace {

TEST_P(MissionPlayTest, ClearsFromItsSavedFlags) {
    {
        const ClearCase& c = GetParam();
        atLevelWithLetter(c.level);
        if (c.saved) c.saved(*this);
        startLit();
        const std::string active = numbered("mission%dActive", c.level);
        ASSERT_TRUE(gameBool(active));

        c.play(*this);
        EXPECT_TRUE(curseSaved(c.level));
        EXPECT_TRUE(gameBool("missionCleared"));
        EXPECT_EQ(gameBool(active), c.staysActive);
        if (c.pictureTag != 0) {
            EXPECT_EQ(cursePictureOf(node(c.pictureTag)), c.picture);
            EXPECT_EQ(zOf(node(c.pictureTag)), c.pictureZ);
        }

        play("run " + std::to_string(c.lightOffDelay + 0.2f) + "\n");
        std::vector<Json> audio = dumpAudio();
        EXPECT_TRUE(played(audio, "effect", "se_lightoff.mp3"));
        if (c.sound) {
            EXPECT_TRUE(played(audio, "effect", c.sound));
        } else {
            EXPECT_FALSE(played(audio, "effect", "se_cursemisson2se2.mp3"));
        }
        EXPECT_FALSE(gameBool("lightOn"));
        play("run 1.1\n");
        EXPECT_EQ(posts["missionClearMessage"], 1);
        // The light-off leaves the curse picture in the room.
        if (c.pictureTag != 0) {
            EXPECT_EQ(cursePictureOf(node(c.pictureTag)), c.picture);
        }
    }
}

TEST_P(MissionPlayTest, DoesNothingWhileTheDollNeedsSomething) {
    const ClearCase& c = GetParam();
    atLevelWithLetter(c.level);
    if (c.saved) c.saved(*this);
    startLit();
    // Every need in turn over the missions: an offering, a haircut, both.
    const int need = 1 + c.level % 3;
    play("set dollState " + std::to_string(need) + "\n");
    const auto before = missionMembers();

    c.play(*this);
    EXPECT_FALSE(curseSaved(c.level));
    EXPECT_FALSE(gameBool("missionCleared"));
    EXPECT_EQ(missionMembers(), before);
    EXPECT_EQ(node(slot::burstParticles.tag), nullptr);
    EXPECT_TRUE(gameBool("lightOn"));
}

INSTANTIATE_TEST_SUITE_P(EachMission, MissionPlayTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             return "Mission" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace missiontest
