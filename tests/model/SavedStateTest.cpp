#include <cctype>
#include <climits>
#include <set>

#include "game/model/InitUserService.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"
#include "tests/model/ModelFixture.h"

namespace modeltest {
namespace {

namespace saved = yomika::saved;
using yomika::InitUserService;
using yomika::StatusCalcService;

using SavedStateTest = ModelTest;

TEST_F(SavedStateTest, TheTableHoldsFortyFourDistinctKeys) {
    std::set<std::string_view> names;
    for (const auto& key : saved::keys())
        names.insert(key.name);
    EXPECT_EQ(names.size(), 44u);
    EXPECT_EQ(saved::info(saved::letter(2)).name, "letter2");
    EXPECT_EQ(saved::info(saved::letter(12)).name, "letter12");
    EXPECT_EQ(saved::info(saved::curse(7)).name, "curse7");
    EXPECT_EQ(saved::info(saved::curse(12)).name, "curse12");
}

// Every key the first launch writes, with the value it must have at time kStart.
TEST_F(SavedStateTest, FirstLaunchWritesEveryKeyButCurse5TimeCnt) {
    settings().setInt("curse5TimeCnt", 4242);  // from an earlier game: kept
    settings().setBool("curse9", true);
    InitUserService::create()->UserFirstInit();

    struct Int {
        const char* key;
        std::int32_t value;
    };
    const Int ints[] = {{"startTime", kStart},
                        {"lastLoginTime", kStart},
                        {"lastDollGaugeMaxTime", kStart - 7200},
                        {"lastBlackCretureCount", 24},
                        {"pastDay", 1},
                        {"level", 1},
                        {"exe", 0},
                        {"exeContent", 0},
                        {"dollGauge", 80},
                        {"dollState", 0},
                        {"snsTimeCheck", kStart - 86400},
                        {"curse7TimeCnt", 0},
                        {"eventOutBreakTime", 100},
                        {"curse5TimeCnt", 4242}};
    for (const Int& i : ints) {
        SCOPED_TRACE(i.key);
        ASSERT_TRUE(settings().has(i.key));
        EXPECT_EQ(settings().getInt(i.key, -1), i.value);
    }
    EXPECT_FALSE(settings().getBool("member", true));
    EXPECT_FALSE(settings().getBool("twitterTokenAble", true));
    EXPECT_TRUE(settings().getBool("tutorialFlag", false));
    for (const char* flag : {"curse7LetterFlag", "curse7curseFlag", "ending3clearFlag"}) {
        ASSERT_TRUE(settings().has(flag)) << flag;
        EXPECT_FALSE(settings().getBool(flag, true)) << flag;
    }
    for (int n = 2; n <= 12; ++n) {
        for (const std::string prefix : {"letter", "curse"}) {
            const std::string key = prefix + std::to_string(n);
            ASSERT_TRUE(settings().has(key)) << key;
            EXPECT_FALSE(settings().getBool(key, true)) << key;
        }
    }
    // The tokens are in the credential store only.
    EXPECT_EQ(credentials().get("twitterToken"), "none");
    EXPECT_EQ(credentials().get("twitterTokenSecret"), "none");
    EXPECT_FALSE(settings().has("twitterToken"));
    EXPECT_FALSE(settings().has("twitterTokenSecret"));
    EXPECT_EQ(settings().all().size(), 42u);  // 44 less the two tokens
    // The gauge derived at once agrees with the stored one.
    EXPECT_EQ(StatusCalcService::create()->dollGaugeCalc(), 80);
}

TEST_F(SavedStateTest, FirstLaunchAtTheStartOfTheClockRangeDoesNotOverflow) {
    clock_.set(INT_MIN + 100);
    InitUserService::create()->UserFirstInit();
    EXPECT_EQ(saved::get(saved::lastDollGaugeMaxTime), INT_MIN);
    EXPECT_EQ(saved::get(saved::snsTimeCheck), INT_MIN);
    EXPECT_EQ(saved::get(saved::startTime), INT_MIN + 100);
}

TEST_F(SavedStateTest, MissingOrMistypedKeysReadAsTheirDefaults) {
    settings().setString("level", "seven");  // wrong type
    settings().setInt("member", 1);
    EXPECT_EQ(saved::get(saved::level), 1);
    EXPECT_FALSE(saved::get(saved::member));
    EXPECT_EQ(saved::get(saved::dollGauge), 100);
    EXPECT_EQ(saved::get(saved::dollGauge, 80), 80);
    EXPECT_EQ(saved::get(saved::pastDay), 1);
    EXPECT_EQ(saved::get(saved::eventOutBreakTime), 100);
    EXPECT_FALSE(saved::get(saved::tutorialFlag));
    EXPECT_TRUE(saved::get(saved::tutorialFlag, true));
    EXPECT_EQ(saved::get(saved::twitterToken), "none");
    EXPECT_EQ(saved::get(saved::twitterTokenSecret), "none");
    EXPECT_FALSE(saved::get(saved::twitterTokenAble));
    saved::set(saved::twitterToken, "abc");
    EXPECT_EQ(saved::get(saved::twitterToken), "abc");
    EXPECT_FALSE(settings().has("twitterToken"));
}

TEST_F(SavedStateTest, ElapsedTimeIsComputedIn64Bits) {
    clock_.set(INT_MAX);
    saved::set(saved::lastLoginTime, INT_MIN);
    EXPECT_EQ(saved::secondsSince(saved::lastLoginTime), std::int64_t{INT_MAX} - INT_MIN);
    clock_.set(INT_MIN);
    saved::set(saved::lastLoginTime, INT_MAX);
    EXPECT_EQ(saved::secondsSince(saved::lastLoginTime), std::int64_t{INT_MIN} - INT_MAX);
}

// A returning launch: what UserInit leaves, for a clock `away` seconds after a first launch
// at kStart whose gauge was last full `sinceFull` seconds before kStart.
struct Return {
    const char* name;
    std::int64_t away;
    int startState;
    int gauge;
    int day;
};

class ReturningLaunchTest : public ModelTest, public ::testing::WithParamInterface<Return> {};

TEST_P(ReturningLaunchTest, RefreshesGaugeDayAndNeed) {
    const Return& r = GetParam();
    InitUserService::create()->UserFirstInit();
    saved::set(saved::member, true);
    saved::set(saved::dollState, r.startState);
    clock_.advance(r.away);
    InitUserService::create()->UserInit();

    const int derived = StatusCalcService::create()->dollGaugeCalc();
    EXPECT_EQ(saved::get(saved::pastDay), r.day);
    EXPECT_EQ(saved::get(saved::dollGauge), r.day > 7 ? 100 : derived);
    EXPECT_EQ(derived, r.gauge);
    EXPECT_FALSE(saved::get(saved::tutorialFlag, true));
    // The need follows the gauge from the clock, never the 100 of a week later.
    const int state = saved::get(saved::dollState);
    if (r.startState != 0 && r.startState != 4) {
        EXPECT_EQ(state, r.startState);
    } else if (r.gauge > 95) {
        EXPECT_EQ(state, r.startState);
    } else {
        const long draw = drawAt(clock_.now());
        EXPECT_EQ(state, r.gauge > 70 ? draw % 2 + 1 : draw % 3 + 1);
    }
}

// The first launch leaves the gauge last full at kStart - 7200 (gauge 80).
INSTANTIATE_TEST_SUITE_P(
    Cases, ReturningLaunchTest,
    ::testing::Values(Return{"same moment", 0, 0, 80, 1},
                      Return{"eight calendar days later", 7 * 86400 + 3600, 0, 0, 8},
                      Return{"a week to the day", 7 * 86400, 4, 0, 8},
                      Return{"six days later", 6 * 86400 + 43200, 0, 0, 7},
                      Return{"doll already wants something", 3600, 2, 70, 1},
                      Return{"clock set back a day", -86400, 0, 100, 8},
                      Return{"clock set back an hour", -3 * 3600, 0, 100, 8},
                      Return{"clock at the end of the range", INT_MAX, 0, 0, 8}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace modeltest
