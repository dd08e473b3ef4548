#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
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

// Sets TZ for one scope.
class Zone {
public:
    explicit Zone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        tzset();
    }
    ~Zone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        tzset();
    }
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;

private:
    std::optional<std::string> old_;
};

// The doll's need as drawn at second `now`: the generator is seeded with the clock.
int needDrawnAt(std::int32_t now, int gauge) {
    srand48(now);
    const long r = lrand48();
    return static_cast<int>(gauge > 70 ? r % 2 + 1 : r % 3 + 1);
}

TEST(StartUpFlow, AReturningLaunchRefreshesGaugeDayAndNeedFromTheClock) {
    // 2023-11-14 14:59:59 UTC, one second before midnight in Tokyo.
    constexpr std::int32_t kStart = 1'699'973'999;
    constexpr int kDrawn = -1;  // the need is drawn from the gauge the clock gives
    struct Case {
        const char* zone;
        std::int32_t later;  // seconds after the start
        int storedNeed;
        int gauge;  // derived from the time since the gauge was full
        int day;
        int need;
    };
    const Case cases[] = {
        {"UTC", 2, 0, 100, 1, 0},         // a full gauge gives no need
        {"JST-9", 2, 0, 100, 2, 0},       // past midnight in Tokyo: the next day
        {"UTC", 3599, 0, 95, 1, kDrawn},  // 95 can give a need
        {"UTC", 5400, 0, 85, 1, kDrawn},
        {"JST-9", 35999, 4, 5, 2, kDrawn},              // an unfinished ending gets a new need
        {"UTC", 36000, 2, 0, 2, 2},                     // a need already there stays
        {"JST-9", 6 * 86400 + 32400, 0, 0, 8, kDrawn},  // day 8 fills the gauge, not the need
        {"UTC", 6 * 86400 + 32400, 0, 0, 7, kDrawn},    // 23:59:59 on day 7
        {"UTC", -86400, 0, 100, 8, 0},                  // the clock set back a day
    };
    for (const Case& c : cases) {
        Zone zone(c.zone);
        GamePlay game;
        ASSERT_EQ(game.play("set member true\nset dollState " + std::to_string(c.storedNeed) +
                                "\nset lastDollGaugeMaxTime " + std::to_string(kStart) + "\n",
                            kStart),
                  0);
        const std::int32_t now = kStart + c.later;
        ASSERT_EQ(game.play("dump state\n", now), 0);
        const Json& state = game.last("state");
        const std::string label = std::string(c.zone) + " +" + std::to_string(c.later);
        EXPECT_EQ(intOf(state, "dollGauge"), c.day > 7 ? 100 : c.gauge) << label;
        EXPECT_EQ(intOf(state, "pastDay"), c.day) << label;
        EXPECT_EQ(intOf(state, "dollState"), c.need == kDrawn ? needDrawnAt(now, c.gauge) : c.need)
            << label;
        EXPECT_FALSE(state["tutorialFlag"].boolean) << label;
        EXPECT_EQ(intOf(state, "startTime"), kStart) << label;
    }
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

TEST(StartUpFlow, TheSceneDumpShowsFlipsAndTheCreatureSheets) {
    GamePlay game;
    ASSERT_EQ(game.play("run 8\nset level 6\n"), 0);
    // Built at level 6 before the sixth curse is lifted: the calendar hangs upside down.
    ASSERT_EQ(game.play("run 3\ndump scene\n", GamePlay::kStart + 60), 0);
    const Json& scene = game.last("scene");
    const auto calendars = nodesWithTag(scene, 21);
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_TRUE((*calendars[0])["flipX"].boolean);
    EXPECT_TRUE((*calendars[0])["flipY"].boolean);
    const Json* sheet = findNode(scene, "SpriteSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ((*sheet)["picture"].string, "blackcreature1.png");
}

TEST(StartUpFlow, TheHostsCallbacksAreAnsweredOnEveryScreen) {
    GamePlay game;
    // On the logo: the token is kept, and finishing ends the run before the last dump.
    ASSERT_EQ(game.play("run 0.5\nhost token T0KEN S3CRET\ndump state\nhost finish\n"
                        "dump scene\n"),
              0);
    const Json& state = game.last("state");
    EXPECT_TRUE(state["twitterTokenAble"].boolean);
    EXPECT_EQ(state["twitterToken"].string, "present");
    EXPECT_EQ(state["twitterTokenSecret"].string, "present");
    EXPECT_TRUE(game.all("scene").empty());
}

}  // namespace
}  // namespace yomika::test
