#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

// Rounds of abuse for the settings store, shared by its tests and by the program that runs
// them at scale: processes killed while they write, and stores damaged on disk, each opened
// again in a process of its own so that a crash on opening is counted, not suffered.
namespace storetrials {

namespace fs = std::filesystem;

struct KillResult {
    int acknowledged = 0;  // the last round whose writes returned
    bool killed = false;   // the child died of the kill, as meant
};

// A child process writes round after round (`write` gets the round, 1 on), telling each round
// that returned through a pipe, and is killed without any chance to close the database once
// `rounds` have been told.
KillResult killWhileWriting(const fs::path& dir, int rounds,
                            const std::function<void(engine::SettingsStore&, int)>& write);

// What a child process found on opening the store in `dir`.
struct Reopened {
    bool crashed = false;                       // the child did not come back whole
    bool persistent = false;                    // the store was on disk
    bool savesAgain = false;                    // a value written then was there at the next open
    std::map<std::string, std::string> values;  // every value, as "type:value"
    std::string log;                            // what the store wrote to the log
};
Reopened reopenInChild(const fs::path& dir);

struct TrialTally {
    int rounds = 0;
    int corruptStores = 0;  // damage let through unnoticed, or a store a kill left damaged
    int lostCommits = 0;    // a write that had returned was gone after a kill
    int crashesOnRestart = 0;
    int movedAside = 0;
    int leftUnusable = 0;               // no store that saves after opening
    std::vector<std::string> failures;  // the first few, described
};

struct TrialOptions {
    int killRounds = 0;
    int damageRounds = 0;
    // A saved store that cannot be opened when the game starts (a full disk, a lock held by
    // another program), given back after a few writes or never: what was shown must be the
    // save, what was written once it opened must be kept, and nothing of the save lost.
    int fullAtLaunchRounds = 0;
    // A second game started on the folder of a running one must be refused, and the running
    // one's last write kept; two stores on one file keep the last write, whichever it is.
    int secondInstanceRounds = 0;
    std::uint32_t seed = 1;
    fs::path workDir;  // an empty folder of the caller's
};

TrialTally runTrials(const TrialOptions& options);

}  // namespace storetrials
