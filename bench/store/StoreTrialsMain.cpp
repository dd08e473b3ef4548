// Runs the settings store's kill and damage rounds at scale and prints what came of them.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/StoreTrials.h"

namespace {

namespace fs = std::filesystem;

// Goes to stdout for --help and to stderr after a bad option. The defaults named here are set
// separately in main(), so change both together.
constexpr const char* kHelp =
    "usage: store_trials [--rounds N] [--seed S] [--dir FOLDER] [--keep]\n"
    "\n"
    "Kills a process writing the settings store (two thirds of the rounds) and opens stores\n"
    "damaged at random (one third), each restart in a process of its own, then prints:\n"
    "rounds, corrupt stores, lost commits, crashes on restart, stores moved aside and stores\n"
    "left unusable. Exits 1 when any of corrupt, lost, crashes or unusable is not 0.\n"
    "\n"
    "  --rounds N    rounds in all (default 300)\n"
    "  --seed S      seed of the random damage and kill points (default 1)\n"
    "  --dir FOLDER  work in FOLDER (default: a new folder in the temporary directory)\n"
    "  --keep        leave the work folder for a look afterwards\n"
    "  --help        this text\n";

// Accepts a whole, non-negative decimal number: an empty text, "12x" and "-3" are all refused.
// `value` is written even on refusal ("12x" leaves 12), so callers must not use it then.
bool number(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    long rounds = 300, seed = 1;
    fs::path dir;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--rounds" && hasValue && number(argv[i + 1], rounds)) {
            ++i;
        } else if (arg == "--seed" && hasValue && number(argv[i + 1], seed)) {
            ++i;
        } else if (arg == "--dir" && hasValue) {
            dir = argv[++i];
        } else if (arg == "--keep") {
            keep = true;
        } else {
            std::fprintf(stderr, "store_trials: unknown or incomplete option %s\n%s", argv[i],
                         kHelp);
            return 2;
        }
    }
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "yomika-trials-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X's in place, so `pattern`
        // holds the finished path afterwards.
        if (!::mkdtemp(pattern.data())) {
            std::perror("store_trials: mkdtemp");
            return 2;
        }
        dir = pattern;
    } else {
        fs::create_directories(dir);
    }

    storetrials::TrialOptions options;
    // Taking the damage rounds away from the total, rather than computing two thirds, keeps the
    // sum exact: 300 splits into 200 and 100, and 10 into 7 and 3.
    options.killRounds = static_cast<int>(rounds - rounds / 3);
    options.damageRounds = static_cast<int>(rounds / 3);
    options.seed = static_cast<std::uint32_t>(seed);
    options.workDir = dir;
    const storetrials::TrialTally tally = storetrials::runTrials(options);

    std::printf("rounds               %d\n", tally.rounds);
    std::printf("corrupt stores       %d\n", tally.corruptStores);
    std::printf("lost commits         %d\n", tally.lostCommits);
    std::printf("crashes on restart   %d\n", tally.crashesOnRestart);
    std::printf("stores moved aside   %d\n", tally.movedAside);
    std::printf("stores left unusable %d\n", tally.leftUnusable);
    for (const auto& failure : tally.failures)
        std::printf("  %s\n", failure.c_str());
    if (keep)
        std::printf("work folder: %s\n", dir.c_str());
    else
        fs::remove_all(dir);
    // Stores moved aside are printed but do not count as a failure. Exit code 1 means the trials
    // found something, while 2 is kept for bad options or a work folder that mkdtemp could not
    // make.
    return tally.corruptStores + tally.lostCommits + tally.crashesOnRestart + tally.leftUnusable ==
                   0
               ? 0
               : 1;
}
