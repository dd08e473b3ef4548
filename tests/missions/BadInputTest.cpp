// Saved flags no game of ours writes, in any combination: no crash, and no mission that the
// player can no longer clear.
#include <climits>
#include <set>
#include <string>
#include <utility>

#include "tests/missions/MissionFixture.h"
#include "tests/support/CaseNames.h"

namespace missiontest {
namespace {

// Every node a mission may add to the room.
constexpr int kFirstMissionTag = slot::mission2Item.tag;
constexpr int kLastMissionTag = slot::mission12Picture.tag;

class BadInputTest : public MissionTest {
protected:
    int missionNodes() {
        int count = 0;
        for (const auto& child : scene().children())
            count += child->tag() >= kFirstMissionTag && child->tag() <= kLastMissionTag;
        return count;
    }
    // Each mission node in the room with the picture it shows.
    std::multiset<std::pair<int, std::string>> missionPictures() {
        std::multiset<std::pair<int, std::string>> out;
        for (const auto& child : scene().children()) {
            const int tag = child->tag();
            if (tag < kFirstMissionTag || tag > kLastMissionTag) continue;
            const std::string curse = cursePictureOf(child.get());
            out.emplace(tag, curse.empty() ? pictureOf(child.get()) : curse);
        }
        return out;
    }
    // Left, right, left, then the falling item.
    void playMissionTwo() {
        tapAt(0.35f, 0.5f);
        tapAt(0.65f, 0.5f);
        tapAt(0.35f, 0.5f);
        play("run 0.6\n");
        tapTag(slot::mission2Item.tag);
    }
};

// A curse saved without its letter counts as cleared: the mission is not started, and its
// level shows what its clear leaves.
TEST_F(BadInputTest, ACurseWithoutItsLetterIsClearedAndNotPlayable) {
    struct Case {
        int level;
        int pictureTag;
        const char* picture;
    };
    const Case cases[] = {
        {2, slot::missionPicture.tag, "cursemission2item2.png"},
        {5, slot::mission5Picture.tag, "cursemission5item2.png"},
        {9, slot::mission9Picture.tag, "cursemission9item2.png"},
        {11, slot::mission11Picture.tag, "cursemission11item2.png"},
        {12, slot::mission12Picture.tag, "cursemission12item6.png"},
    };
    for (int level = 2; level <= 12; ++level)
        setSaved(numbered("curse%d", level), true);
    start();
    for (int level = 2; level <= 12; ++level)
        EXPECT_FALSE(gameBool(numbered("mission%dActive", level))) << level;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        play("set level " + std::to_string(c.level) + "\n");
        relight();
        EXPECT_EQ(cursePictureOf(node(c.pictureTag)), c.picture);
    }
}

// A level no mission is played on, every letter read: no mission item is made, and the
// missions played at any level still clear.
class LevelBeyondTest : public BadInputTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelBeyondTest, OnlyMissionsTwoAndSixArePlayed) {
    setSaved("level", GetParam());
    for (int n = 2; n <= 12; ++n)
        setSaved(numbered("letter%d", n), true);
    startLit();
    EXPECT_EQ(missionNodes(), 0);
    playMissionTwo();
    EXPECT_TRUE(curseSaved(2));
    // Only mission 2's own nodes were added: its zones, its curse picture.
    for (const auto& child : scene().children()) {
        const int tag = child->tag();
        if (tag >= kFirstMissionTag && tag <= kLastMissionTag) {
            EXPECT_EQ(tag, slot::missionPicture.tag);
        }
    }
    relight();
    tapAt(0.24f, 0.86f);  // day 1: the top right corner of the calendar
    play("run 3.6\n");
    EXPECT_TRUE(curseSaved(6));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBeyondTest, ::testing::Values(13, 16, INT_MAX, 1, 0, -5),
                         yomika::test::ByNumber{"level"});

// A reading time of the fifth letter that cannot be one (none stored, or later than now):
// the figure's hour starts at the first light-on, so the mission can still be cleared.
class LetterFiveTimeTest : public BadInputTest, public ::testing::WithParamInterface<int> {};

TEST_P(LetterFiveTimeTest, TheHourStartsAtTheNextLightOn) {
    atLevelWithLetter(5);
    setSaved("curse5TimeCnt", GetParam());
    startLit();
    EXPECT_EQ(savedInt("curse5TimeCnt"), kStart);
    EXPECT_EQ(node(slot::mission5Item.tag), nullptr);
    play("clock +3600\n");
    relight();
    tapTag(slot::mission5Item.tag);
    EXPECT_TRUE(curseSaved(5));
}

INSTANTIATE_TEST_SUITE_P(ReadingTimes, LetterFiveTimeTest,
                         ::testing::Values(0, -1, INT_MIN, MissionTest::kStart + 1,
                                           MissionTest::kStart + 100000, INT_MAX),
                         yomika::test::ByNumber{"at"});

// Every letter and every curse at once, on each mission's level: the pictures and the
// replayable missions, no crash.
class EverythingSavedTest : public BadInputTest, public ::testing::WithParamInterface<int> {};

TEST_P(EverythingSavedTest, OnlyTheReplayableMissionsArePlayable) {
    const int level = GetParam();
    setSaved("level", level);
    setSaved("curse7curseFlag", true);
    setSaved("curse7LetterFlag", true);
    for (int n = 2; n <= 12; ++n) {
        setSaved(numbered("letter%d", n), true);
        setSaved(numbered("curse%d", n), true);
    }
    startLit();
    for (int n = 2; n <= 12; ++n) {
        const bool replayable = n == 3 || n == 4 || n == 7 || n == 8;
        EXPECT_EQ(gameBool(numbered("mission%dActive", n)), replayable) << n;
    }
    // The pictures the clears left stay as they are, none made twice, over light-ons (two, so
    // that mission 3's item, there on every other one, is back where it was).
    const auto pictures = missionPictures();
    // Only the sixth clear leaves nothing of its own: the calendar just hangs the right way up.
    EXPECT_EQ(pictures.empty(), level == 6);
    relight();
    relight();
    EXPECT_EQ(missionPictures(), pictures);
}

INSTANTIATE_TEST_SUITE_P(Levels, EverythingSavedTest, ::testing::Range(2, 13),
                         yomika::test::ByNumber{"level"});

}  // namespace
}  // namespace missiontest
