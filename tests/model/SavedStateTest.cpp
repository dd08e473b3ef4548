/*
 * Checks the saved state from its key table up to the launches that fill and refresh it. The first
 * tests cover what a first launch writes and how typed reads treat missing, mistyped or
 * out-of-range values; the last group runs a first launch, moves the virtual clock and then runs a
 * returning launch. Many checks go around the typed layer and use the raw stores, to tell a value
 * that was really written from a default that merely looks the same.
 */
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

// The set drops repeated names, so two entries sharing one key would bring the count below 44.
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
    // Unlike the counter above, this flag must not survive: the loop over the curses below expects
    // it to be false again.
    settings().setBool("curse9", true);
    InitUserService::create()->UserFirstInit();

    struct Int {
        const char* key;
        std::int32_t value;
    };
    // The last full gauge lies 7200 seconds back and the gauge is 80, so the two agree at one
    // point lost every 360 seconds. Change one and the other has to follow.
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
        // Without this a missing key would show up only as the fallback -1, with no hint that it
        // was never written.
        ASSERT_TRUE(settings().has(i.key));
        EXPECT_EQ(settings().getInt(i.key, -1), i.value);
    }
    // The fallback is the opposite of the expected value here and below, so a flag that was never
    // written fails.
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
    // Made up of the 14 integers above, 6 single flags and 22 letter and curse flags.
    // curse5TimeCnt is among them only because this test stored it beforehand.
    EXPECT_EQ(settings().all().size(), 42u);  // 44 less the two tokens
    // The gauge derived at once agrees with the stored one.
    EXPECT_EQ(StatusCalcService::create()->dollGaugeCalc(), 80);
}

// Going back 7200 or 86400 seconds from here would pass the lowest 32-bit value, so both stamps
// stop at INT_MIN, while the start time, which needs no subtraction, is exact.
TEST_F(SavedStateTest, FirstLaunchAtTheStartOfTheClockRangeDoesNotOverflow) {
    clock_.set(INT_MIN + 100);
    InitUserService::create()->UserFirstInit();
    EXPECT_EQ(saved::get(saved::lastDollGaugeMaxTime), INT_MIN);
    EXPECT_EQ(saved::get(saved::snsTimeCheck), INT_MIN);
    EXPECT_EQ(saved::get(saved::startTime), INT_MIN + 100);
}

TEST_F(SavedStateTest, MissingOrMistypedKeysReadAsTheirDefaults) {
    // A value of the wrong type counts as missing and is not converted: the integer 1 does not
    // make member true.
    settings().setString("level", "seven");  // wrong type
    settings().setInt("member", 1);
    EXPECT_EQ(saved::get(saved::level), 1);
    EXPECT_FALSE(saved::get(saved::member));
    EXPECT_EQ(saved::get(saved::dollGauge), 100);
    // A default given by the reader replaces the key's own default of 100, but only because
    // nothing is stored.
    EXPECT_EQ(saved::get(saved::dollGauge, 80), 80);
    EXPECT_EQ(saved::get(saved::pastDay), 1);
    EXPECT_EQ(saved::get(saved::eventOutBreakTime), 100);
    EXPECT_FALSE(saved::get(saved::tutorialFlag));
    EXPECT_TRUE(saved::get(saved::tutorialFlag, true));
    EXPECT_EQ(saved::get(saved::twitterToken), "none");
    EXPECT_EQ(saved::get(saved::twitterTokenSecret), "none");
    EXPECT_FALSE(saved::get(saved::twitterTokenAble));
    // The typed setter sends tokens to the credential store, so the settings must not gain a copy.
    saved::set(saved::twitterToken, "abc");
    EXPECT_EQ(saved::get(saved::twitterToken), "abc");
    EXPECT_FALSE(settings().has("twitterToken"));
}

// Hostile stored integers and what a read gives: the nearest end of the key's range, while
// values inside are read as stored and time stamps keep any 32-bit second.
TEST_F(SavedStateTest, StoredIntegersAreReadWithinTheirRanges) {
    struct Read {
        saved::IntKey key;
        std::int32_t stored;
        std::int32_t read;
    };
    // Most ranges are tried at or just past their limits, where an error of one would show: level
    // 16 is read as it is and 17 becomes 16. The time stamps have no narrower range, so even
    // negative seconds come back unchanged.
    const Read reads[] = {
        {saved::level, INT_MIN, 1},
        {saved::level, 0, 1},
        {saved::level, 15, 15},
        {saved::level, 16, 16},
        {saved::level, 17, 16},
        {saved::level, INT_MAX, 16},
        {saved::exe, INT_MIN, 0},
        {saved::exe, -1, 0},
        {saved::exe, 42, 42},
        {saved::exe, 100, 100},
        {saved::exe, 101, 100},
        {saved::exe, INT_MAX, 100},
        {saved::exeContent, -1, 0},
        {saved::exeContent, 1600, 1600},
        {saved::exeContent, 1601, 1600},
        {saved::dollGauge, INT_MIN, 0},
        {saved::dollGauge, 101, 100},
        {saved::dollState, -1, 0},
        {saved::dollState, 4, 4},
        {saved::dollState, 5, 4},
        {saved::pastDay, 0, 1},
        {saved::pastDay, 8, 8},
        {saved::pastDay, INT_MAX, 8},
        {saved::lastBlackCretureCount, -1, 0},
        {saved::lastBlackCretureCount, 25, 24},
        {saved::eventOutBreakTime, INT_MIN, 0},
        {saved::eventOutBreakTime, 5, 5},
        {saved::eventOutBreakTime, 86401, 86400},
        {saved::startTime, INT_MIN, INT_MIN},
        {saved::lastLoginTime, INT_MAX, INT_MAX},
        {saved::curse5TimeCnt, -7, -7},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(std::string(saved::info(r.key).name) + " = " + std::to_string(r.stored));
        // Stored through the raw settings, so that the odd value reaches the store without passing
        // through the typed setter.
        settings().setInt(saved::info(r.key).name, r.stored);
        EXPECT_EQ(saved::get(r.key), r.read);
        EXPECT_EQ(saved::get(r.key, 7), r.read);  // a reader's own default changes nothing
        EXPECT_EQ(settings().getInt(saved::info(r.key).name, 0), r.stored);  // not rewritten
    }
    // A reader's own default is held to the range too.
    settings().erase("lastBlackCretureCount");
    // With the key gone, the default of 30 is used and then lowered to the key's maximum of 24.
    EXPECT_EQ(saved::get(saved::lastBlackCretureCount, 30), 24);
}

// The distance between the two ends is 4294967295 seconds, too much for 32 bits. Widening the left
// operand makes the expected value 64-bit as well. A clock behind the stamp gives a negative
// result, which is not raised to zero.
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
    // Also becomes the test's name, so two cases must still differ once their spaces are replaced.
    const char* name;
    // Negative when the clock was set back.
    std::int64_t away;
    int startState;
    // The gauge derived from the clock, not always the stored one. One hour away makes 7200 + 3600
    // = 10800 seconds since it was full, which costs 30 points and leaves 70. A clock set back
    // before that moment gives 100.
    int gauge;
    // The start is a midnight, so six and a half days later is still day 7, and exactly seven days
    // later is day 8. A clock set back before the start also gives 8.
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

    // Derived after the launch on purpose. On day 8 the stored gauge is 100 while this one can
    // still be 0, which shows that UserInit fills the gauge without moving the time it was last
    // full.
    const int derived = StatusCalcService::create()->dollGaugeCalc();
    EXPECT_EQ(saved::get(saved::pastDay), r.day);
    EXPECT_EQ(saved::get(saved::dollGauge), r.day > 7 ? 100 : derived);
    EXPECT_EQ(derived, r.gauge);
    // The first launch left this flag true, so it is the returning launch that turns it off.
    EXPECT_FALSE(saved::get(saved::tutorialFlag, true));
    // The need follows the gauge from the clock, never the 100 of a week later.
    const int state = saved::get(saved::dollState);
    // A need already present, 1 to 3, is kept however low the gauge has fallen.
    if (r.startState != 0 && r.startState != 4) {
        EXPECT_EQ(state, r.startState);
    } else if (r.gauge > 95) {
        EXPECT_EQ(state, r.startState);
    } else {
        // Depends only on the second the clock shows, so it can be worked out after the launch has
        // already drawn.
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
        // Test names may hold only letters, digits and underscores, so "same moment" becomes
        // "same_moment". The cast in the loop matters because isalnum is undefined for negative
        // char values.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace modeltest
