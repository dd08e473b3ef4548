// The rules of single missions that a player meets step by step: the orders that must be kept,
// the counters that survive a light change, the hours of mission 5, the rub of mission 9, the
// missions that can be replayed, and the one queued sound.
#include <utility>
#include <vector>

#include "tests/missions/MissionFixture.h"
#include "tests/support/CaseNames.h"

namespace missiontest {
namespace {

// Corners of the calendar, as the player taps them.
constexpr std::pair<float, float> kTopRight{0.24f, 0.86f};
constexpr std::pair<float, float> kBottomRight{0.24f, 0.70f};
constexpr std::pair<float, float> kBottomLeft{0.09f, 0.70f};
constexpr std::pair<float, float> kTopLeft{0.09f, 0.86f};

class MissionRulesTest : public MissionTest {
protected:
    void tapCorner(std::pair<float, float> corner) { tapAt(corner.first, corner.second); }
    // A light-off and a light-on again, as after a care action.
    std::uint8_t opacityOf(int tag) {
        engine::Node* n = node(tag);
        return n ? n->opacity() : 0;
    }
};

TEST_F(MissionRulesTest, DumpGameNamesEveryMissionsFlagAndCounter) {
    for (int level = 2; level <= 12; ++level)
        setSaved(numbered("letter%d", level), true);
    startLit();
    const Json game = dumpGame();
    for (int level = 2; level <= 12; ++level)
        EXPECT_TRUE(game[numbered("mission%dActive", level)].boolean) << level;
    const std::pair<const char*, int> counters[] = {
        {"mission2Step", 0},  {"mission3Step", 0},  {"mission4Taps", 0},  {"mission6Step", 1},
        {"mission9Count", 0}, {"mission10Taps", 0}, {"mission11Step", 0}, {"mission12Step", 0},
    };
    for (const auto& [name, first] : counters)
        EXPECT_EQ(game[name].number, first) << name;
    EXPECT_TRUE(game["mission2Item"].isNull());
}

struct CalendarCase {
    const char* name;
    int day;
    std::vector<std::pair<float, float>> taps;
    int stepAfter;
    bool clears;
};

void PrintTo(const CalendarCase& c, std::ostream* out) {
    *out << c.name << ": day " << c.day << ", " << c.taps.size() << " taps";
}

class CalendarTest : public MissionRulesTest, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(CalendarTest, CornersClockwiseAsManyAsTheDay) {
    const CalendarCase& c = GetParam();
    atLevelWithLetter(6);
    onDay(c.day);
    startLit();
    ASSERT_EQ(dumpState()["pastDay"].number, c.day);
    // Lit at level 6 the calendar hangs upside down.
    auto* calendar = dynamic_cast<engine::Sprite*>(node(slot::calendar.tag));
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->flipX() && calendar->flipY());
    for (const auto& corner : c.taps)
        tapCorner(corner);
    EXPECT_EQ(gameInt("mission6Step"), c.stepAfter);
    play("run 3.6\n");
    EXPECT_EQ(curseSaved(6), c.clears);
    EXPECT_EQ(gameBool("mission6Active"), !c.clears);
    EXPECT_EQ(cursePictureOf(node(slot::missionPicture.tag)), c.clears ? "background6a.png" : "");
    EXPECT_EQ(calendar->flipX(), !c.clears);
}

const CalendarCase kCalendarCases[] = {
    {"day1_clockwise", 1, {kTopRight}, 2, true},
    {"day3_clockwise", 3, {kTopRight, kBottomRight, kBottomLeft}, 4, true},
    {"day5_clockwise", 5, {kTopRight, kBottomRight, kBottomLeft, kTopLeft, kTopRight}, 6, true},
    {"day7_clockwise",
     7,
     {kTopRight, kBottomRight, kBottomLeft, kTopLeft, kTopRight, kBottomRight, kBottomLeft},
     8,
     true},
    // Out of order: nothing, the step stays.
    {"day3_wrongFirstCorner", 3, {kBottomRight, kTopLeft, kBottomLeft}, 1, false},
    {"day3_wrongSecondCorner", 3, {kTopRight, kBottomLeft, kTopLeft}, 2, false},
    // The same corner twice: the second does not count.
    {"day2_sameCornerTwice", 2, {kTopRight, kTopRight}, 2, false},
    // After the last corner no tap counts.
    {"day7_tapAfterTheLast",
     7,
     {kTopRight, kBottomRight, kBottomLeft, kTopLeft, kTopRight, kBottomRight, kBottomLeft,
      kTopRight},
     8,
     true},
};

INSTANTIATE_TEST_SUITE_P(Mission6, CalendarTest, ::testing::ValuesIn(kCalendarCases),
                         yomika::test::ByName{});

TEST_F(MissionRulesTest, TheFourItemsOfMissionTwelveOnlyInTheirOrder) {
    atLevelWithLetter(12);
    startLit();
    const int candle = slot::mission12Item1.tag, comb = slot::mission12Item2.tag,
              bell = slot::mission12Item3.tag, mirror = slot::mission12Item4.tag;
    for (const int tag : {comb, bell, mirror, slot::mission12Decoration.tag})
        tapTag(tag);
    EXPECT_EQ(gameInt("mission12Step"), 0);
    for (const int tag : {comb, bell, mirror})
        EXPECT_NE(node(tag), nullptr) << tag;

    tapTag(candle);
    tapTag(bell);  // the comb comes first
    EXPECT_EQ(gameInt("mission12Step"), 1);
    EXPECT_EQ(node(candle), nullptr);
    EXPECT_NE(node(bell), nullptr);
    EXPECT_FALSE(curseSaved(12));
    tapTag(comb);
    tapTag(bell);
    tapTag(mirror);
    EXPECT_TRUE(curseSaved(12));
    // The altar is only there to look at.
    EXPECT_NE(node(slot::mission12Decoration.tag), nullptr);
}

// Seconds from the reading of the fifth letter to the light-on, and whether the figure shows.
class MissionFiveHourTest : public MissionRulesTest,
                            public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(MissionFiveHourTest, ShowsOnlyInTheLettersSecondHour) {
    const auto [secondsSinceLetter, figure] = GetParam();
    atLevelWithLetter(5);
    setSaved("curse5TimeCnt", kStart - secondsSinceLetter);
    startLit();
    EXPECT_EQ(node(slot::mission5Item.tag) != nullptr, figure);
    tapAt(0.65f, 0.7f);
    EXPECT_EQ(curseSaved(5), figure);
}

INSTANTIATE_TEST_SUITE_P(Mission5, MissionFiveHourTest,
                         ::testing::Values(std::pair{1, false}, std::pair{3599, false},
                                           std::pair{3600, true}, std::pair{5000, true},
                                           std::pair{7199, true}, std::pair{7200, false},
                                           std::pair{86400, false}),
                         [](const auto& info) {
                             return "second" + yomika::test::numberName(info.param.first);
                         });

TEST_F(MissionRulesTest, MissionFiveClearedShowsItsFigureAndPictureOnItsLevel) {
    atLevelWithLetter(5);
    setSaved("curse5", true);
    startLit();
    EXPECT_FALSE(gameBool("mission5Active"));
    EXPECT_NE(node(slot::mission5Item.tag), nullptr);
    EXPECT_EQ(cursePictureOf(node(slot::mission5Picture.tag)), "cursemission5item2.png");
    // Another level: both go.
    setSaved("level", 6);
    relight();
    EXPECT_EQ(node(slot::mission5Item.tag), nullptr);
    EXPECT_EQ(node(slot::mission5Picture.tag), nullptr);
}

TEST_F(MissionRulesTest, MissionNineFadesOneStepASecondOfRubbing) {
    atLevelWithLetter(9);
    startLit();
    const int stain = slot::mission9Item.tag;
    EXPECT_EQ(opacityOf(stain), 255);
    // Rubbed without a pause: one step a second, never more.
    const std::uint8_t fades[] = {230, 180, 120, 70, 30};
    rubTag(stain, 0.5);
    EXPECT_EQ(gameInt("mission9Count"), 0);
    play("run 0.6\n");
    EXPECT_EQ(gameInt("mission9Count"), 1);
    EXPECT_EQ(opacityOf(stain), fades[0]);
    rubTag(stain, 3.5);
    EXPECT_EQ(gameInt("mission9Count"), 4);
    EXPECT_EQ(opacityOf(stain), fades[3]);
    // The last rub started one more step.
    play("run 1\n");
    EXPECT_EQ(gameInt("mission9Count"), 5);
    EXPECT_EQ(opacityOf(stain), fades[4]);
    EXPECT_EQ(effectCount(dumpAudio(), "se_cursemisson9se1.mp3"), 5);
    // Without a finger nothing more happens.
    play("run 2\n");
    EXPECT_EQ(gameInt("mission9Count"), 5);
    EXPECT_FALSE(curseSaved(9));
    // The sixth step lifts it.
    rubTag(stain, 0.1);
    EXPECT_EQ(gameInt("mission9Count"), 6);
    EXPECT_TRUE(curseSaved(9));
    EXPECT_EQ(node(stain), nullptr);
    EXPECT_FALSE(gameBool("mission9Active"));
}

TEST_F(MissionRulesTest, MissionFourKeepsItsTapsOverALightChangeAndStartsAgain) {
    atLevelWithLetter(4);
    startLit();
    const int figure = slot::mission4Item.tag;
    EXPECT_EQ(opacityOf(figure), 40);
    for (int i = 0; i < 7; ++i)
        tapTag(figure);
    EXPECT_EQ(gameInt("mission4Taps"), 7);
    EXPECT_EQ(opacityOf(figure), 200);
    EXPECT_FLOAT_EQ(node(figure)->scaleX(), 2.4f);
    EXPECT_EQ(effectCount(dumpAudio(), "se_cursemission4se1.mp3"), 7);

    relight();
    EXPECT_EQ(opacityOf(figure), 40);
    EXPECT_FLOAT_EQ(node(figure)->scaleX(), 1.0f);
    EXPECT_EQ(gameInt("mission4Taps"), 7);
    tapTag(figure);  // the eighth look at once
    EXPECT_TRUE(curseSaved(4));
    EXPECT_EQ(gameInt("mission4Taps"), 8);
    EXPECT_EQ(zOf(node(figure)), 45);
    tapTag(figure);  // nothing more while it swallows the room
    EXPECT_EQ(gameInt("mission4Taps"), 8);
    play("run 3.2\n");
    EXPECT_EQ(gameInt("mission4Taps"), 0);
    EXPECT_TRUE(gameBool("mission4Active"));
    // Played again at the next light-on.
    relight();
    for (int i = 0; i < 8; ++i)
        tapTag(figure);
    EXPECT_TRUE(gameBool("missionCleared"));
}

TEST_F(MissionRulesTest, MissionThreeComesBackOnEveryOtherLightOnAfterItsClear) {
    atLevelWithLetter(3);
    startLit();
    for (int i = 0; i < 3; ++i)
        tapTag(slot::mission3Item.tag);
    ASSERT_TRUE(curseSaved(3));
    EXPECT_EQ(gameInt("mission3Step"), 0);
    EXPECT_EQ(node(slot::mission3Item.tag), nullptr);
    play("run 3\n");
    const bool itemAtLightOn[] = {true, false, true};
    for (const bool item : itemAtLightOn) {
        relight();
        EXPECT_EQ(node(slot::mission3Item.tag) != nullptr, item);
        // Its curse picture is gone at every light-on.
        EXPECT_EQ(node(slot::mission3Picture.tag), nullptr);
    }
    // Played again where it came back.
    for (int i = 0; i < 3; ++i)
        tapTag(slot::mission3Item.tag);
    EXPECT_TRUE(gameBool("missionCleared"));
}

// The item by the doll is there only while she needs nothing: a light-on with a need (which
// comes up in the dark) takes it away, and the next light-on without one puts it back.
TEST_F(MissionRulesTest, MissionThreesItemGoesWhileTheDollNeedsSomething) {
    atLevelWithLetter(3);
    startLit();
    ASSERT_NE(node(slot::mission3Item.tag), nullptr);
    scene().light().switchLiteOff();
    play("run 1.5\n");
    closeMessages();
    setSaved("dollState", 1);
    lightOn();
    EXPECT_EQ(node(slot::mission3Item.tag), nullptr)
        << "left by the doll while she wants an offering";
    relight();  // the light-off answers her need
    ASSERT_EQ(runtime_->settings().getInt("dollState", -1), 0);
    EXPECT_NE(node(slot::mission3Item.tag), nullptr);
}

TEST_F(MissionRulesTest, MissionsTwoAndSixArePlayedAtAnyLevel) {
    setSaved("level", 9);
    setSaved("letter2", true);
    setSaved("letter6", true);
    startLit();
    tapAt(0.35f, 0.5f);
    tapAt(0.65f, 0.5f);
    tapAt(0.35f, 0.5f);
    play("run 0.6\n");
    tapTag(slot::mission2Item.tag);
    EXPECT_TRUE(curseSaved(2));
    EXPECT_EQ(gameInt("mission2Step"), 4);
    // Still playable in name, but no step follows.
    EXPECT_TRUE(gameBool("mission2Active"));
    tapAt(0.35f, 0.5f);
    EXPECT_EQ(gameInt("mission2Step"), 4);

    tapCorner(kTopRight);
    play("run 3.6\n");
    EXPECT_TRUE(curseSaved(6));
}

TEST_F(MissionRulesTest, ItemsLeftInTheDarkRoomCanStillBeHit) {
    atLevelWithLetter(8);
    startLit();
    scene().light().switchLiteOff();
    play("run 2\n");
    ASSERT_FALSE(gameBool("lightOn"));
    tapTag(slot::mission8Item.tag);
    EXPECT_TRUE(curseSaved(8));
}

TEST_F(MissionRulesTest, MissionSevenStartsFromTheLetterAlbum) {
    atLevelWithLetter(7);
    startLit();
    // Until the cursed letter is touched there is no watch.
    EXPECT_EQ(node(slot::mission7Item.tag), nullptr);
    play("set curse7LetterFlag false\nset curse7curseFlag true\npost curseMission7Event\n");
    ASSERT_EQ(pictureOf(node(slot::mission7Item.tag)), "cursemission7item2.png");
    tapTag(slot::mission7Item.tag);
    EXPECT_TRUE(curseSaved(7));
    EXPECT_TRUE(gameBool("missionCleared"));
    // It slides to the left edge, and is put back at the next light-on.
    play("run 3.6\n");
    EXPECT_NEAR(node(slot::mission7Item.tag)->position().x, 0, 0.01);
    relight();
    EXPECT_NEAR(node(slot::mission7Item.tag)->position().x, 0.7f * kWidth, 0.01);
}

// The light can go off before the fallen cord is tapped (the doll wants something, say); the
// next light-on takes the cord away, and one more tap on the mark brings it down again.
TEST_F(MissionRulesTest, MissionElevensCordTakenAwayAtALightOnFallsAgain) {
    atLevelWithLetter(11);
    startLit();
    for (int i = 0; i < 3; ++i)
        tapTag(slot::mission11Target.tag);
    ASSERT_NE(node(slot::mission11Item.tag), nullptr);
    relight();
    EXPECT_EQ(node(slot::mission11Item.tag), nullptr);
    tapTag(slot::mission11Target.tag);
    ASSERT_NE(node(slot::mission11Item.tag), nullptr) << "the mission would stay stuck";
    EXPECT_EQ(gameInt("mission11Step"), 3);
    play("run 0.6\n");
    tapTag(slot::mission11Item.tag);
    EXPECT_TRUE(curseSaved(11));
    EXPECT_FALSE(gameBool("mission11Active"));
}

TEST_F(MissionRulesTest, TheQueuedSoundIsOneSlot) {
    atLevelWithLetter(11);
    startLit();
    for (int i = 0; i < 3; ++i)
        tapTag(slot::mission11Target.tag);
    // The cord's sound is due in half a second; the clear's, due at once, takes its slot and
    // waits for its time.
    EXPECT_EQ(gameString("pendingSound"), "se_cursemission11se1.mp3");
    tapTag(slot::mission11Item.tag);
    ASSERT_TRUE(curseSaved(11));
    EXPECT_EQ(gameString("pendingSound"), "se_cursemisson2se2.mp3");
    play("run 0.3\n");
    EXPECT_FALSE(played(dumpAudio(), "effect", "se_cursemisson2se2.mp3"));
    play("run 0.3\n");
    const std::vector<Json> audio = dumpAudio();
    EXPECT_EQ(effectCount(audio, "se_cursemisson2se2.mp3"), 1);
    EXPECT_EQ(effectCount(audio, "se_cursemission11se1.mp3"), 0);
}

}  // namespace
}  // namespace missiontest
