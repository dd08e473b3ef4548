#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/StoreTrials.h"

namespace {

namespace fs = std::filesystem;
using storetrials::TrialOptions;
using storetrials::TrialTally;

// Rounds that the store must come through without a loss; the store_trials program runs the
// same at scale.
class StoreReliability : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "yomika-trials-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(work_, ignored);
    }

    static std::string failures(const TrialTally& tally) {
        std::string text;
        for (const auto& failure : tally.failures)
            text += failure + "\n";
        return text;
    }

    // Runs the rounds, which must come to `rounds`, none of them losing or damaging anything
    // or leaving a store that does not save.
    TrialTally runWithoutLoss(TrialOptions options, int rounds) {
        options.workDir = work_;
        const TrialTally tally = storetrials::runTrials(options);
        EXPECT_EQ(tally.rounds, rounds);
        EXPECT_EQ(tally.corruptStores, 0) << failures(tally);
        EXPECT_EQ(tally.lostCommits, 0) << failures(tally);
        EXPECT_EQ(tally.crashesOnRestart, 0) << failures(tally);
        EXPECT_EQ(tally.leftUnusable, 0) << failures(tally);
        return tally;
    }

    fs::path work_;
};

TEST_F(StoreReliability, KillsDuringWritesLoseNoCommitAndDamageNothing) {
    TrialOptions options;
    options.killRounds = 200;
    options.seed = 20261224;
    const TrialTally tally = runWithoutLoss(options, 200);
    EXPECT_EQ(tally.movedAside, 0) << failures(tally);
}

// Every damaged store is kept and usable (with what was lost said in the log), or moved aside
// as it was with a fresh store that saves; none lets a changed value through unannounced.
TEST_F(StoreReliability, DamagedStoresAreKeptUsableOrMovedAsideIntact) {
    TrialOptions options;
    options.damageRounds = 100;
    options.seed = 1224;
    const TrialTally tally = runWithoutLoss(options, 100);
    // The damage reaches the store: some files go aside, some are kept.
    EXPECT_GT(tally.movedAside, 10);
    EXPECT_LT(tally.movedAside, 100);
}

// Launches on a save that cannot be opened at first (a full disk, a lock held elsewhere) show
// the save and keep whatever was written once it opened; second games on a running one's
// folder are refused and the running one's last write is kept.
TEST_F(StoreReliability, RefusedLaunchesAndSecondGamesLoseNothing) {
    TrialOptions options;
    options.fullAtLaunchRounds = 12;
    options.secondInstanceRounds = 12;
    options.seed = 2027;
    const TrialTally tally = runWithoutLoss(options, 24);
    EXPECT_EQ(tally.movedAside, 0) << failures(tally);
}

}  // namespace
