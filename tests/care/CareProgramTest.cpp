// Care played with the game's own pictures, the way outside tools drive the program: the
// buttons are pressed where a player sees them.
#include <gtest/gtest.h>

#include "tests/support/GamePlay.h"

namespace yomika::test {
namespace {

int intOf(const Json& object, const char* key) {
    return static_cast<int>(object[key].number);
}

int effects(const Json& audio, const std::string& file) {
    int n = 0;
    for (const Json& call : audio.array) {
        if (call["op"].string == "effect" && call["file"].string == file) ++n;
    }
    return n;
}

// A first launch, left during the opening: the next launch is a returning player's, whose
// room no opening or tutorial page covers.
void pastTheFirstLaunch(GamePlay& game) {
    ASSERT_EQ(game.play("run 8\n"), 0);
}

// Into the room as a returning player, then the need of the case, the light, the care button
// of the menu bar and the menu's button.
std::string intoCare(int dollState, int gauge, const char* menuButton) {
    return "run 8\nset dollState " + std::to_string(dollState) + "\nset dollGauge " +
           std::to_string(gauge) +
           "\ntap 0.82 0.43\nrun 1\n"
           "tap 0.119 0.17\nrun 0.5\n"
           "tap " +
           menuButton + "\nrun 0.2\ndump game\ndump audio\n";
}

TEST(CareProgram, AnOfferingIsFifteenPrayersThenTheCountTheDarkAndTheReply) {
    GamePlay game;
    pastTheFirstLaunch(game);
    std::string script = intoCare(1, 60, "0.5 0.70");
    for (int i = 0; i < 15; ++i)
        script += "tap 0.5 0.35\n";
    script += "dump game\ndump audio\nrun 8\ndump game\ndump state\n";
    ASSERT_EQ(game.play(script), 0);

    const auto games = game.all("game");
    ASSERT_EQ(games.size(), 3u);
    EXPECT_TRUE((*games[0])["prayMode"].boolean);
    EXPECT_TRUE((*games[0])["lightOn"].boolean);
    EXPECT_FALSE((*games[1])["prayMode"].boolean);
    EXPECT_EQ(intOf(*games[1], "prayCount"), 0);
    EXPECT_FALSE((*games[2])["lightOn"].boolean);
    const auto audio = game.all("audio");
    EXPECT_EQ(effects(*audio[1], "se_pray.mp3"), 15);  // fourteen prayers and the praise
    const Json& state = game.last("state");
    EXPECT_EQ(intOf(state, "dollState"), 0);
    EXPECT_GT(intOf(state, "exeContent"), 0);
    EXPECT_GT(intOf(state, "lastDollGaugeMaxTime"), GamePlay::kStart);
}

TEST(CareProgram, AHaircutAtTheLongestStageTakesFiveCutsAtOneASecond) {
    GamePlay game;
    pastTheFirstLaunch(game);
    const std::string script = intoCare(2, 60, "0.5 0.58") +
                               "drag 0.49 0.5 0.51 0.5 3\ndump game\ndump audio\n"
                               "drag 0.49 0.5 0.51 0.5 4\nrun 7\ndump game\ndump state\n";
    ASSERT_EQ(game.play(script), 0);

    const auto games = game.all("game");
    ASSERT_EQ(games.size(), 3u);
    EXPECT_TRUE((*games[0])["scissorsMode"].boolean);
    EXPECT_EQ(intOf(*games[0], "hairCutCount"), 6);  // stage 4
    // Three seconds of strokes, at most three cuts.
    const int cuts = intOf(*games[1], "hairCutCount") - 6;
    EXPECT_GE(cuts, 2);
    EXPECT_LE(cuts, 3);
    EXPECT_EQ(effects(*game.all("audio")[1], "se_haircut.mp3"), cuts);
    EXPECT_FALSE((*games[2])["scissorsMode"].boolean);
    EXPECT_FALSE((*games[2])["lightOn"].boolean);
    EXPECT_EQ(intOf(game.last("state"), "dollState"), 0);
}

}  // namespace
}  // namespace yomika::test
