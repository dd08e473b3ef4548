#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GamePlay.h"

namespace yomika::test {
namespace {

std::string runningLayer(const Json& scene) {
    // The scene's first child is the screen's own layer.
    const auto& children = scene["children"].array;
    return children.empty() ? "" : children.front()["class"].string;
}

int intOf(const Json& state, const char* key) {
    return static_cast<int>(state[key].number);
}

TEST(StartUpFlow, AFirstLaunchShowsLogoOpeningThenTheRoomAndBecomesAMember) {
    GamePlay game;
    ASSERT_EQ(game.play("run 0.5\ndump scene\ndump state\n"
                        "run 1.0\ndump scene\n"  // 1.5 s: fading into the opening picture
                        "run 2.0\ndump scene\n"  // 3.5 s: the opening picture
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

TEST(StartUpFlow, EachScreenHoldsForItsTime) {
    struct Step {
        double at;  // seconds of frames since the launch
        const char* screen;
    };
    struct Case {
        bool member;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // Logo 1 s, then the opening picture 4 s from its set-up, then the room.
        {false,
         {{0.9, "SplashScene"},
          {1.1, "OpeningScene"},
          {4.9, "OpeningScene"},
          {5.1, "MainGameScene"}}},
        // A returning player goes from the logo straight to the room.
        {true, {{0.9, "SplashScene"}, {1.1, "MainGameScene"}, {6, "MainGameScene"}}},
    };
    for (const Case& c : cases) {
        GamePlay game;
        if (c.member) {
            ASSERT_EQ(game.play("set member true\n"), 0);
        }
        std::string script;
        double done = 0;
        for (const Step& step : c.steps) {
            script += "run " + std::to_string(step.at - done) + "\ndump scene\n";
            done = step.at;
        }
        ASSERT_EQ(game.play(script, GamePlay::kStart + 3600), 0);
        const auto scenes = game.all("scene");
        ASSERT_EQ(scenes.size(), c.steps.size());
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            EXPECT_EQ(runningLayer(*scenes[i]), c.steps[i].screen)
                << "member " << c.member << " at " << c.steps[i].at << " s";
        }
    }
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
        EXPECT_EQ(intOf(state, "lastLoginTime"), GamePlay::kStart + static_cast<int>(seconds))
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
