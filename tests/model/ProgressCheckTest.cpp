/*
 * Checks the decisions drawn from saved progress: which ending is due, which letter is waiting, at
 * which page an album opens and how long a gauge refill slides. Each test writes days, levels,
 * flags or a gauge into the in-memory store and then asks one shared service, which answers from
 * what is stored at that moment. Since the store lives for a whole test, cases in a loop have to
 * overwrite what the previous one left.
 */
#include "game/model/DollGameActionService.h"
#include "game/model/SavedKeys.h"
#include "tests/model/ModelFixture.h"

namespace modeltest {
namespace {

namespace saved = yomika::saved;
using yomika::DollGameActionService;

class ProgressCheckTest : public ModelTest {
protected:
    // Sets all eleven flags, 2 to 12, which ending 3 requires together.
    void clearAllCurses() {
        for (int n = 2; n <= 12; ++n)
            saved::set(saved::curse(n), true);
    }
    engine::RefPtr<DollGameActionService> service = DollGameActionService::create();
};

// No ending comes before day 8. From then on levels up to 12 give 1 and levels 13 and 14 give 2,
// while 15 and above give 3 if every curse flag is set and 2 if not.
TEST_F(ProgressCheckTest, EndingByDayLevelAndClearedMissions) {
    struct Case {
        int day;
        int level;
        bool allCleared;
        int ending;
    };
    const Case cases[] = {{7, 15, true, 0},  {1, 1, false, 0}, {8, 1, false, 1},  {8, 12, true, 1},
                          {8, 13, false, 2}, {8, 14, true, 2}, {8, 15, false, 2}, {8, 15, true, 3},
                          {8, 16, true, 3},  {7, 13, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " level " << c.level);
        // Written under the literal key names, so the test also fails if the service's keys are
        // renamed.
        settings().setInt("pastDay", c.day);
        settings().setInt("level", c.level);
        for (int n = 2; n <= 12; ++n)
            saved::set(saved::curse(n), c.allCleared);
        EXPECT_EQ(service->endingCheck(), c.ending);
    }
    // Every mission but the last is not enough.
    clearAllCurses();
    saved::set(saved::curse(12), false);
    saved::set(saved::level, 15);
    saved::set(saved::pastDay, 8);
    EXPECT_EQ(service->endingCheck(), 2);
}

// An empty store reads as day 1 and level 1, which is too early for an ending.
TEST_F(ProgressCheckTest, EndingWithMissingKeysIsNone) {
    EXPECT_EQ(service->endingCheck(), 0);
}

TEST_F(ProgressCheckTest, ALetterIsDueAtLevels2To12UntilRead) {
    for (int level : {0, 1, 13, 14, 15, 16}) {
        saved::set(saved::level, level);
        EXPECT_EQ(service->curseMissionCheck(), 0) << level;
    }
    for (int level = 2; level <= 12; ++level) {
        saved::set(saved::level, level);
        EXPECT_EQ(service->curseMissionCheck(), level) << level;
        // Only the letter of the current level counts: level 3 is still due although letter 2 was
        // read one turn earlier.
        saved::set(saved::letter(level), true);
        EXPECT_EQ(service->curseMissionCheck(), 0) << level;
    }
}

// Numbers 2 to 5 belong to page 1, 6 to 9 to page 2 and 10 to 12 to page 3. The highest number set
// decides, so 5, 7 and 12 together open page 3, and none at all opens page 1.
TEST_F(ProgressCheckTest, AlbumPagesOpenAtTheHighestGroupReached) {
    struct Case {
        std::vector<int> set;
        int page;
    };
    const Case cases[] = {{{}, 1},   {{2, 3, 4, 5}, 1}, {{6}, 2},  {{9}, 2},
                          {{11}, 3}, {{2, 10}, 3},      {{12}, 3}, {{5, 7, 12}, 3}};
    for (const Case& c : cases) {
        for (int n = 2; n <= 12; ++n) {
            saved::set(saved::curse(n), false);
            saved::set(saved::letter(n), false);
        }
        for (int n : c.set)
            saved::set(saved::curse(n), true);
        EXPECT_EQ(service->curseAlbumCheck(), c.page);
        EXPECT_EQ(service->letterAlbumCheck(), 1);
        // Moves the same numbers from curses to letters, which shows that neither album reads the
        // other's flags.
        for (int n : c.set) {
            saved::set(saved::curse(n), false);
            saved::set(saved::letter(n), true);
        }
        EXPECT_EQ(service->letterAlbumCheck(), c.page);
        EXPECT_EQ(service->curseAlbumCheck(), 1);
    }
}

// The time depends on the gauge before the refill and matches 6 - gauge / 20 in whole numbers: 45
// / 20 is 2, hence 4 seconds. A missing gauge reads as 100 and gives 1.
TEST_F(ProgressCheckTest, RefillSavesAFullGaugeAtOnceAndGivesTheSlideTime) {
    struct Case {
        std::optional<int> gauge;
        int seconds;
    };
    const Case cases[] = {{0, 6},  {19, 6}, {20, 5},  {45, 4},
                          {60, 3}, {99, 2}, {100, 1}, {std::nullopt, 1}};
    for (const Case& c : cases) {
        // Gives each case its own second, so a time stamp left by the previous case cannot pass
        // for a new one.
        clock_.advance(60);
        if (c.gauge)
            saved::set(saved::dollGauge, *c.gauge);
        else
            settings().erase("dollGauge");
        EXPECT_EQ(service->refillDollGauge(), c.seconds);
        EXPECT_EQ(saved::get(saved::dollGauge), 100);
        EXPECT_EQ(saved::get(saved::lastDollGaugeMaxTime), clock_.now());
    }
}

}  // namespace
}  // namespace modeltest
