// Runs the settings store's kill and damage rounds at scale and prints what came of them.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/StoreTrials.h"

namespace {

namespace fs = std::filesystem;

// Printed to stdout for --help and to stderr after a bad option. The shares it states are computed
// in main, so the two must change together.
constexpr const char* kHelp =
    "usage: store_trials [--rounds N] [--seed S] [--dir FOLDER] [--keep]\n"
    "\n"
    "Kills a process writing the settings store (half of the rounds), opens stores damaged at\n"
    "random (three tenths), launches on stores that cannot be opened at first, a full disk or\n"
    "a lock held elsewhere (a tenth), and starts second games on the folder of a running one\n"
    "(a tenth), each restart in a process of its own, then prints for each kind and in all:\n"
    "rounds, corrupt stores, lost commits, crashes on restart, stores moved aside and stores\n"
    "left unusable. Exits 1 when any of corrupt, lost, crashes or unusable is not 0.\n"
    "\n"
    "  --rounds N    rounds in all (default 300)\n"
    "  --seed S      seed of the random damage and kill points (default 1)\n"
    "  --dir FOLDER  work in FOLDER (default: a new folder in the temporary directory)\n"
    "  --keep        leave the work folder for a look afterwards\n"
    "  --help        this text\n";

// True only when the whole text is a decimal number of 0 or more: "12" passes, while "", "12x" and
// "-5" fail. value is overwritten even on failure, so a caller must not go on with it after false.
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
        // A value option in last place fails its test below and ends in the error branch instead
        // of reading past the arguments.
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
            // Also reached by a known option whose value is absent or not accepted by number(),
            // such as --rounds -5. Exit code 2 keeps a run that never started apart from 1, a run
            // with bad results.
            std::fprintf(stderr, "store_trials: unknown or incomplete option %s\n%s", argv[i],
                         kHelp);
            return 2;
        }
    }
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "yomika-trials-XXXXXX").string();
        // mkdtemp creates the folder and writes its final name over the X's in place, so it needs
        // the string's own writable buffer, and dir can be set only afterwards.
        if (!::mkdtemp(pattern.data())) {
            std::perror("store_trials: mkdtemp");
            return 2;
        }
        dir = pattern;
    } else {
        fs::create_directories(dir);
    }

    // Both shares round down; the kill rounds take whatever is left, so the counts still add up to
    // the number asked for. With 300 rounds that is 30, 90 and 150 kills; with 15 it is 1, 4 and
    // 9.
    const int tenth = static_cast<int>(rounds / 10);
    const int damage = static_cast<int>(rounds * 3 / 10);
    struct Kind {
        const char* name;
        // Selects which counter of TrialOptions this kind fills, so one loop can serve all kinds.
        int storetrials::TrialOptions::*rounds;
        int count;
    };
    const Kind kinds[] = {
        {"kill", &storetrials::TrialOptions::killRounds,
         static_cast<int>(rounds) - damage - 2 * tenth},
        {"damage", &storetrials::TrialOptions::damageRounds, damage},
        {"full at launch", &storetrials::TrialOptions::fullAtLaunchRounds, tenth},
        {"second instance", &storetrials::TrialOptions::secondInstanceRounds, tenth},
    };
    std::printf("%-16s %7s %7s %6s %7s %6s %8s\n", "kind", "rounds", "corrupt", "lost", "crashes",
                "aside", "unusable");
    storetrials::TrialTally total;
    for (const Kind& kind : kinds) {
        // Made anew for each kind, so that the count set for the one before does not carry over
        // and run again.
        storetrials::TrialOptions options;
        options.*kind.rounds = kind.count;
        options.seed = static_cast<std::uint32_t>(seed);
        // A subfolder per kind keeps the stores of one kind out of the next one's way.
        options.workDir = dir / kind.name;
        fs::create_directories(options.workDir);
        const storetrials::TrialTally tally = storetrials::runTrials(options);
        // The column widths match those of the heading above the loop; change both together.
        std::printf("%-16s %7d %7d %6d %7d %6d %8d\n", kind.name, tally.rounds, tally.corruptStores,
                    tally.lostCommits, tally.crashesOnRestart, tally.movedAside,
                    tally.leftUnusable);
        total.rounds += tally.rounds;
        total.corruptStores += tally.corruptStores;
        total.lostCommits += tally.lostCommits;
        total.crashesOnRestart += tally.crashesOnRestart;
        total.movedAside += tally.movedAside;
        total.leftUnusable += tally.leftUnusable;
        total.failures.insert(total.failures.end(), tally.failures.begin(), tally.failures.end());
    }
    const storetrials::TrialTally& tally = total;
    std::printf("\n");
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
    // Stores moved aside are reported but do not fail the run.
    return tally.corruptStores + tally.lostCommits + tally.crashesOnRestart + tally.leftUnusable ==
                   0
               ? 0
               : 1;
}
