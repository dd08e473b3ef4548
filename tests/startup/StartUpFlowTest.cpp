#include <gtest/gtest.h>

#include "tests/support/GamePlay.h"

namespace yomika::test {
namespace {

std::string runningLayer(const Json& scene) {
    // The scene's first child is the screen's own layer.
    const auto& children = scene["children"].array;
    return children.empty() ? "" : children.front()["class"].string;
}

int intOf(const Json& state, const char* key) { return static_cast<int>(state[key].number); }

TEST(StartUpFlow, AFirstLaunchShowsLogoOpeningThenTheRoomAndBecomesAMember) {
    GamePlay game;
    ASSERT_EQ(game.play("run 0.5\ndump scene\ndump state\n"
                        "run 1.0\ndump scene\n"      // 1.5 s: fading into the opening picture
                        "run 2.0\ndump scene\n"      // 3.5 s: the opening picture
                        "run 4.0\ndump scene\ndump state\n"),
              0);
    const auto scenes = game.all("scene");
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(runningLayer(*scenes[0]), "SplashScene");
    EXPECT_EQ(runningLayer(*scenes[1]), "OpeningScene");
    EXPECT_EQ(runningLayer(*scenes[2]), "OpeningScene");
    EXPECT_EQ(runningLayer(*scenes[3]), "MainGameScene");

    const auto states = game.all("state");
    const Json& first = *states[0];
    EXPECT_FALSE(first["member"].boolean);
    EXPECT_EQ(intOf(first, "startTime"), GamePlay::kStart);
    EXPECT_EQ(intOf(first, "lastDollGaugeMaxTime"), GamePlay::kStart - 7200);
    EXPECT_EQ(intOf(first, "snsTimeCheck"), GamePlay::kStart - 86400);
    EXPECT_EQ(intOf(first, "dollGauge"), 80);
    EXPECT_EQ(intOf(first, "lastBlackCretureCount"), 24);
    EXPECT_TRUE(first["tutorialFlag"].boolean);
    EXPECT_EQ(first["twitterToken"].string, "absent");
    EXPECT_FALSE(first.has("curse5TimeCnt"));

    // The main scene's first frame starts the opening story and makes the player a member.
    const Json& later = *states[1];
    EXPECT_TRUE(later["member"].boolean);
    EXPECT_EQ(intOf(later, "dollState"), 3);
}

TEST(StartUpFlow, AnUnfinishedOpeningIsShownAgainOnTheNextLaunch) {
    GamePlay game;
    ASSERT_EQ(game.play("run 3\n"), 0);  // closed while the opening picture shows
    ASSERT_EQ(game.play("run 0.5\ndump state\nrun 2\ndump scene\n", GamePlay::kStart + 600), 0);
    const Json& state = game.last("state");
    EXPECT_FALSE(state["member"].boolean);
    EXPECT_EQ(intOf(state, "startTime"), GamePlay::kStart + 600);  // a new game again
    EXPECT_EQ(runningLayer(game.last("scene")), "OpeningScene");
}

TEST(StartUpFlow, AReturningLaunchEightDaysLaterSkipsTheOpeningAndFillsTheGauge) {
    GamePlay game;
    ASSERT_EQ(game.play("run 8\n"), 0);
    const std::int32_t eightDaysLater = GamePlay::kStart + 8 * 86400;
    ASSERT_EQ(game.play("run 0.5\ndump state\nrun 2.5\ndump scene\n", eightDaysLater), 0);
    const Json& state = game.last("state");
    EXPECT_EQ(intOf(state, "pastDay"), 8);
    EXPECT_EQ(intOf(state, "dollGauge"), 100);
    EXPECT_FALSE(state["tutorialFlag"].boolean);
    // The need is drawn from the gauge the clock gives (0 after ten hours), not from the 100.
    EXPECT_GE(intOf(state, "dollState"), 1);
    EXPECT_LE(intOf(state, "dollState"), 3);
    EXPECT_EQ(runningLayer(game.last("scene")), "MainGameScene");
}

TEST(StartUpFlow, GoingAwayOnAnySceneStoresTheTimeAndComesBack) {
    for (const char* when : {"0.5", "3", "8"}) {  // logo, opening picture, room
        GamePlay game;
        ASSERT_EQ(game.play(std::string("run ") + when +
                            "\nbackground\nclock +100\ndump state\nforeground\nrun 0.5\n"
                            "dump scene\ndump audio\n"),
                  0)
            << when;
        const Json& state = game.last("state");
        const double seconds = std::stod(when);
        EXPECT_EQ(intOf(state, "lastLoginTime"),
                  GamePlay::kStart + static_cast<int>(seconds))
            << when;
        EXPECT_FALSE(game.last("scene")["children"].array.empty()) << when;
    }
}

TEST(StartUpFlow, TheClockSetBackBeforeTheStartGivesDayEightAndAFullGauge) {
    GamePlay game;
    ASSERT_EQ(game.play("run 8\n"), 0);
    ASSERT_EQ(game.play("run 0.5\ndump state\n", GamePlay::kStart - 86400), 0);
    const Json& state = game.last("state");
    EXPECT_EQ(intOf(state, "pastDay"), 8);
    EXPECT_EQ(intOf(state, "dollGauge"), 100);
}

}  // namespace
}  // namespace yomika::test
