/*
 * Puts the settings store through rounds of kills, damaged files, refused access and a second
 * instance, and counts what went wrong. runTrials() runs the four stages in turn on one random
 * generator. Each stage makes stores under the work folder, mistreats them and has reopenInChild()
 * open them in a forked process, so that a crash there is counted instead of ending the trials.
 * What that child reports is compared with what the stage knows was written, and differences go
 * through Tally into the one TrialTally that all stages share.
 */
#include "tests/support/StoreTrials.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>

#include "engine/store/InstanceLock.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/FileLockedElsewhere.h"

namespace storetrials {
namespace {

using engine::SettingsStore;

// Written by reopenInChild() to see whether the store still saves. It stays in the store
// afterwards, so it is left out of the values handed back.
constexpr const char* kProbeKey = "trialProbe";

// Gives an empty string for a file that cannot be opened, the same as for an empty one.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Puts the type in front of the text, so that an integer 1 ("int:1") and a string 1 ("string:1")
// compare as different.
std::string typed(const engine::StoredValue& value) {
    switch (value.type) {
        case engine::SettingType::boolean:
            return "bool:" + value.value;
        case engine::SettingType::integer:
            return "int:" + value.value;
        case engine::SettingType::string:
            break;
    }
    return "string:" + value.value;
}

// Writes the length as four bytes and then the text, so a value may hold any byte: "abc" takes 4 +
// 3 = 7 bytes. The length is in the machine's own byte order, which will do between a process and
// its fork.
void putString(std::string& out, const std::string& text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out += text;
}

// Reads what putString() wrote and moves `at` past it. False when the bytes run out, in which case
// `text` is untouched but `at` may already be past the length.
bool takeString(const std::string& in, std::size_t& at, std::string& text) {
    std::uint32_t size = 0;
    if (at + sizeof size > in.size()) return false;
    std::memcpy(&size, in.data() + at, sizeof size);
    at += sizeof size;
    if (at + size > in.size()) return false;
    text = in.substr(at, size);
    at += size;
    return true;
}

// Reads until every writing end of the pipe is closed, so a caller must close its own copy first
// or wait for ever.
std::string readFd(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    return bytes;
}

// Finds the store's files renamed with ".corrupt-", companions such as a journal included. A
// folder that cannot be opened gives an empty list.
std::vector<fs::path> movedAsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir, ignored))
        if (entry.path().filename().string().starts_with(std::string(SettingsStore::kFileName) +
                                                         ".corrupt-"))
            found.push_back(entry.path());
    return found;
}

struct Tally {
    TrialTally& tally;
    // Counts every failure but keeps the text of the first ten only.
    void fail(int& counter, const std::string& what) {
        ++counter;
        if (tally.failures.size() < 10) tally.failures.push_back(what);
    }

    // The store opened in a child, as the next launch would: nothing when that child crashed,
    // and a failure recorded when it holds no store that saves.
    std::optional<Reopened> reopen(const fs::path& dir, const std::string& label) {
        Reopened reopened = reopenInChild(dir);
        if (reopened.crashed) {
            fail(tally.crashesOnRestart, label + "crashed on restart");
            return std::nullopt;
        }
        // An unusable store is recorded and still returned, so the caller goes on to compare its
        // values; only a crash ends the round early.
        if (!reopened.persistent || !reopened.savesAgain)
            fail(tally.leftUnusable, label + "no store that saves: " + reopened.log);
        return reopened;
    }
};

// --- kills -------------------------------------------------------------------------------

// Each round writes three values together and one alone; a kill at any moment must leave the
// last round that returned, or the one after it, whole.
void killRounds(const TrialOptions& options, std::mt19937& random, TrialTally& tally) {
    Tally record{tally};
    // All rounds share this folder, so each one starts on the store that the previous kill left
    // behind.
    const fs::path dir = options.workDir / "kills";
    fs::create_directories(dir);
    // The round's writes are base + 1, base + 2 and so on, so a value left from an earlier round
    // cannot pass for one of this round.
    int base = 0;
    for (int round = 0; round < options.killRounds; ++round) {
        ++tally.rounds;
        const int writes = 1 + static_cast<int>(random() % 6);
        const KillResult killed =
            killWhileWriting(dir, writes, [base](SettingsStore& store, int i) {
                store.writeTogether([&] {
                    store.setInt("counter", base + i);
                    store.setString("round", std::to_string(base + i));
                    // Lengths that spill over pages now and then.
                    store.setString(
                        "padding",
                        std::string(static_cast<std::size_t>((base + i) * 37 % 5000), 'p'));
                });
                store.setInt("alone", base + i);
            });
        const std::string label = "kill round " + std::to_string(round) + ": ";
        const std::optional<Reopened> opened = record.reopen(dir, label);
        if (!opened) continue;
        const Reopened& reopened = *opened;
        const auto value = [&](const char* key) {
            const auto it = reopened.values.find(key);
            return it == reopened.values.end() ? std::string() : it->second;
        };
        // Recovering from a kill is expected to be silent, so a logged word counts as damage. So
        // does a child that ended in some other way than by the kill.
        if (!reopened.log.empty() || !killed.killed)
            record.fail(tally.corruptStores, label + "damaged by a kill: " + reopened.log);
        // A kill leaves nothing to move aside: a store taken for damaged after one is a fault.
        if (!movedAsideFiles(dir).empty())
            record.fail(tally.movedAside, label + "moved aside after a kill: " + reopened.log);
        const std::string counterText = value("counter");
        const int counter = counterText.starts_with("int:") ? std::stoi(counterText.substr(4)) : 0;
        // With base 10 and 3 writes acknowledged, 13 must be there. 14 may be, since the child can
        // be killed after the write and before reporting it; 12 is a lost write and 15 is
        // impossible.
        if (counter < base + killed.acknowledged || counter > base + killed.acknowledged + 1)
            record.fail(tally.lostCommits, label + "counter " + std::to_string(counter) +
                                               " after " +
                                               std::to_string(base + killed.acknowledged));
        // The 7 is the length of "string:". For counter 200 the padding is 7400 % 5000 = 2400
        // characters, so 2407 are expected here.
        if (value("round") != "string:" + std::to_string(counter) ||
            value("padding").size() != 7 + static_cast<std::size_t>(counter * 37 % 5000))
            record.fail(tally.corruptStores, label + "values written together came apart");
        const std::string alone = value("alone");
        const int aloneValue = alone.starts_with("int:") ? std::stoi(alone.substr(4)) : 0;
        // Only a lower bound: "alone" is written after the group, so a kill between the two leaves
        // it one round behind the counter.
        if (aloneValue < base + killed.acknowledged)
            record.fail(tally.lostCommits, label + "a single write was lost");
        // Counted on from what the store really holds, which may be one write more than was
        // acknowledged.
        base = counter + 1;
    }
}

// --- damage ------------------------------------------------------------------------------

using Values = std::map<std::string, std::string>;

// A saved store as a player leaves it: closed, or with changes still in its journal.
struct SavedStore {
    Values checkpointed;  // what the file holds without its journal
    Values latest;        // with it
};

// Makes a store whose values follow from `salt`: for 3, level0 to level7 are 300 to 307, member is
// false, name is "player-3" and the diary is 3000 times 'd'. With `leaveJournal`, two of them are
// then changed by a process that ends without closing the store.
SavedStore makeSavedStore(const fs::path& dir, int salt, bool leaveJournal) {
    SavedStore saved;
    {
        // The store closes at the end of this block, before the fork below: an SQLite connection
        // must not be carried over into a child process.
        auto store = SettingsStore::open(dir);
        for (int i = 0; i < 8; ++i)
            store->setInt("level" + std::to_string(i), salt * 100 + i);
        store->setBool("member", salt % 2 == 0);
        store->setString("name", "player-" + std::to_string(salt));
        store->setString("diary", std::string(3000, static_cast<char>('a' + salt % 26)));
        for (const auto& value : store->all())
            saved.checkpointed[value.key] = typed(value);
    }
    saved.latest = saved.checkpointed;
    if (!leaveJournal) return saved;
    const pid_t child = ::fork();
    if (child == 0) {
        auto store = SettingsStore::open(dir);
        store->setInt("level0", -salt);
        store->setString("name", "later-" + std::to_string(salt));
        ::_exit(0);  // no close: the journal stays
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Worked out here instead of read back, because opening and closing the store in this process
    // would fold the journal into the file.
    saved.latest["level0"] = "int:" + std::to_string(-salt);
    saved.latest["name"] = "string:later-" + std::to_string(salt);
    return saved;
}

void flipBytes(const fs::path& file, std::mt19937& random, int count) {
    std::string bytes = readAll(file);
    // An empty file has no byte to pick, and the remainder below would divide by zero.
    if (bytes.empty()) return;
    // The mask is 1 to 255 and never 0, so a single flip always changes its byte, though two flips
    // of the same byte can cancel out.
    for (int i = 0; i < count; ++i)
        bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
    writeAll(file, bytes);
}

// Goes to the file directly instead of through SettingsStore. Results are ignored, so a statement
// that SQLite refuses leaves the file as it was.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Damages the store in `dir` one of several ways; says how.
std::string damage(const fs::path& dir, const fs::path& donorJournal, std::mt19937& random) {
    const fs::path file = dir / SettingsStore::kFileName;
    const fs::path journal = file.string() + "-wal";
    const std::size_t size = fs::file_size(file);
    switch (random() % 8) {
        case 0: {
            const int count = 1 + static_cast<int>(random() % 4);
            flipBytes(file, random, count);
            return std::to_string(count) + " bytes flipped";
        }
        case 1: {
            std::string bytes = readAll(file);
            // SQLite's header is the first 100 bytes of the file. The byte drawn may equal the one
            // already there, so a round can leave the file unchanged.
            const std::size_t at = random() % 100;
            bytes[at] = static_cast<char>(random());
            writeAll(file, bytes);
            return "header byte " + std::to_string(at) + " set";
        }
        case 2: {
            // From 0 to size - 1, so the file always gets shorter and may end up empty.
            const std::size_t length = random() % size;
            fs::resize_file(file, length);
            return "cut to " + std::to_string(length) + " bytes";
        }
        case 3:
            if (fs::exists(journal)) {
                flipBytes(journal, random, 1);
                return "a byte of the journal flipped";
            }
            // A store that was closed has no journal, so the file itself takes the flip.
            flipBytes(file, random, 1);
            return "a byte flipped";
        case 4: {
            static const char* suffixes[] = {"-wal", "-shm", "-journal"};
            const fs::path companion = file.string() + suffixes[random() % 3];
            // The name must be free before something of another kind can take it. Where it was the
            // real journal, the changes held there go with it.
            fs::remove(companion);
            switch (random() % 3) {
                case 0:
                    fs::create_directory(companion);
                    return companion.filename().string() + " a folder";
                case 1:
                    ::mkfifo(companion.c_str(), 0600);
                    return companion.filename().string() + " a FIFO";
                default:
                    fs::create_symlink(file, companion);
                    return companion.filename().string() + " a link";
            }
        }
        case 5:
            // The -shm file is the index of the journal it was built from, so it must not stay
            // beside another store's journal; SQLite builds a new one.
            fs::remove(file.string() + "-shm");
            fs::copy_file(donorJournal, journal, fs::copy_options::overwrite_existing);
            return "another store's journal";
        case 6: {
            std::string bytes = readAll(file);
            const std::size_t at = random() % bytes.size();
            // Cut off at the end of the file: 10 bytes before the end, at most 10 are overwritten.
            const std::size_t length = std::min<std::size_t>(1 + random() % 512, bytes.size() - at);
            for (std::size_t i = 0; i < length; ++i)
                bytes[at + i] = static_cast<char>(random());
            writeAll(file, bytes);
            return std::to_string(length) + " bytes overwritten at " + std::to_string(at);
        }
        default: {
            // Each of these leaves a well-formed database with one thing too many in its schema.
            // The trigger also makes inserts into settings abort.
            static const char* objects[] = {
                "CREATE VIEW v AS SELECT * FROM settings",
                "CREATE TRIGGER t BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END",
                "CREATE INDEX i ON settings(type)", "CREATE TABLE more(x)"};
            const char* sql = objects[random() % 4];
            runSql(file, sql);
            return std::string("schema: ") + sql;
        }
    }
}

// Accepts two outcomes for a damaged store: moved aside unchanged and with a word in the log, or
// kept with values that can each be accounted for.
void damageRounds(const TrialOptions& options, std::mt19937& random, TrialTally& tally) {
    Tally record{tally};
    const fs::path donor = options.workDir / "donor";
    // Its journal is left in place on purpose, as that is the file damage() copies over another
    // store's.
    makeSavedStore(donor, 99, true);
    const fs::path donorJournal = donor / (std::string(SettingsStore::kFileName) + "-wal");
    for (int round = 0; round < options.damageRounds; ++round) {
        ++tally.rounds;
        const fs::path dir = options.workDir / ("damage-" + std::to_string(round));
        const SavedStore saved = makeSavedStore(dir, round, random() % 3 == 0);
        const std::string how = damage(dir, donorJournal, random);
        const std::string label = "damage round " + std::to_string(round) + " (" + how + "): ";
        const fs::path file = dir / SettingsStore::kFileName;
        struct stat info {};
        // lstat() does not follow a link, so only a real file under this name is read and
        // compared.
        const bool regular = ::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        // Taken after the damage and before the reopening, to show later that moving the file
        // aside did not alter it.
        const std::string damaged = regular ? readAll(file) : std::string();

        const std::optional<Reopened> opened = record.reopen(dir, label);
        if (!opened) continue;
        const Reopened& reopened = *opened;
        const auto aside = movedAsideFiles(dir);
        fs::path mainAside;
        // The search starts after the file name and ".corrupt-", which is 9 characters. A further
        // dash there marks a companion, as in "...corrupt-X-wal"; the name without one is the
        // store itself.
        for (const auto& path : aside)
            if (path.filename().string().find('-', std::strlen(SettingsStore::kFileName) + 9) ==
                std::string::npos)
                mainAside = path;
        if (!mainAside.empty()) {
            // Only a count here, not a failure as in killRounds(): moving a damaged store aside is
            // one of the accepted outcomes.
            ++tally.movedAside;
            if (regular && readAll(mainAside) != damaged)
                record.fail(tally.corruptStores, label + "the file moved aside was changed");
            if (reopened.log.empty())
                record.fail(tally.corruptStores, label + "moved aside without a word");
            // The store opened in its place is a new one, so its values are not compared with the
            // saved ones.
            continue;
        }
        // Kept: each value is as saved, or (said in the log) gone or as last checkpointed.
        for (const auto& [key, value] : reopened.values) {
            const auto latest = saved.latest.find(key);
            const auto checkpointed = saved.checkpointed.find(key);
            const bool asLatest = latest != saved.latest.end() && latest->second == value;
            const bool asCheckpointed =
                checkpointed != saved.checkpointed.end() && checkpointed->second == value;
            // In round 5 with a journal, level0 is 500 in the file and -5 in the journal. Finding
            // -5 is fine, finding 500 is fine only if the log says something, and any other number
            // is a failure.
            if (!asLatest && !(asCheckpointed && !reopened.log.empty()))
                record.fail(tally.corruptStores,
                            label + key + " changed to " + value.substr(0, 40));
        }
        if (reopened.values.size() != saved.latest.size() && reopened.log.empty())
            record.fail(tally.corruptStores, label + "values gone without a word");
    }
}

// --- refused at launch ---------------------------------------------------------------

// The changes a game makes on the store of round `round`, the `i`th of them.
void playOn(SettingsStore& store, int round, int i) {
    // Round 2, write 3 gives level0 = 3003, name = "refused-2-3" and played3 = 3.
    // fullAtLaunchRounds() works out the same values for its comparison, so the two must change
    // together.
    store.writeTogether([&] {
        store.setInt("level0", 1000 * (round + 1) + i);
        store.setString("name", "refused-" + std::to_string(round) + "-" + std::to_string(i));
    });
    store.setInt("played" + std::to_string(i), i);
}

// Runs `work` in a child and gives its exit status, -1 when it did not exit whole.
int inChild(const std::function<int()>& work) {
    // The result of `work` travels as an exit status, so it has to lie between 0 and 255.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(work());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opens a saved store while its disk is full or its file is locked, plays on, and gives the file
// back at some point. The save must be shown from the start, and what was played must reach the
// file if it was given back before the store closed.
void fullAtLaunchRounds(const TrialOptions& options, std::mt19937& random, TrialTally& tally) {
    Tally record{tally};
    constexpr int kWrites = 4;
    for (int round = 0; round < options.fullAtLaunchRounds; ++round) {
        ++tally.rounds;
        const fs::path dir = options.workDir / ("refused-" + std::to_string(round));
        const SavedStore saved = makeSavedStore(dir, round, random() % 3 == 0);
        const bool locked = random() % 2 == 0;
        // Given back before this many writes; kWrites + 1: only after the game has closed.
        const int givenBackAt = static_cast<int>(random() % (kWrites + 2));
        const std::string label = "refused round " + std::to_string(round) + " (" +
                                  (locked ? "locked" : "full") + ", given back at " +
                                  std::to_string(givenBackAt) + "): ";
        // 1: the save was not shown; 2: crashed on the way.
        const int status = inChild([&] {
            // Made in the child, so the trial process keeps its ordinary file layer, and before
            // any connection, since it takes in only those opened while it lives. It also comes
            // before the lock, so that the lock's connection is closed first.
            yomika::test::FaultyDisk disk;
            std::unique_ptr<yomika::test::FileLockedElsewhere> lock;
            if (locked)
                lock = std::make_unique<yomika::test::FileLockedElsewhere>(
                    dir / SettingsStore::kFileName);
            else
                disk.inject(yomika::test::FaultyDisk::Fault::diskFull);
            // Complaints about the refused file are expected here, so they are kept out of the
            // trials' own output.
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            auto store = SettingsStore::open(dir);
            Values shown;
            for (const auto& value : store->all())
                shown[value.key] = typed(value);
            for (int i = 0; i < kWrites; ++i) {
                if (i == givenBackAt) {
                    lock.reset();
                    disk.heal();
                    // Comes after both the lock and the fault are gone, since a retry made earlier
                    // would be refused again.
                    store->retryPending();
                }
                playOn(*store, round, i);
            }
            // No retry is asked for here, which leaves the writing of everything pending to the
            // close below.
            if (givenBackAt == kWrites) {
                lock.reset();
                disk.heal();
            }
            // Closed by hand while the lock and the faulty disk still exist, so that with
            // givenBackAt 5 the close itself is refused too.
            store.reset();
            return shown == saved.latest ? 0 : 1;
        });
        // Goes on to the reopening all the same, since the file may be whole even if the save was
        // not shown.
        if (status == 1) record.fail(tally.lostCommits, label + "the save was not shown");
        if (status != 0 && status != 1) {
            record.fail(tally.crashesOnRestart, label + "the game crashed");
            continue;
        }
        const std::optional<Reopened> opened = record.reopen(dir, label);
        if (!opened) continue;
        Values expected = saved.latest;
        // Given back in time, all four writes must be in the file, even those made while it was
        // refused. Otherwise the file must hold exactly the save it started with.
        if (givenBackAt <= kWrites) {
            for (int i = 0; i < kWrites; ++i) {
                expected["level0"] = "int:" + std::to_string(1000 * (round + 1) + i);
                expected["name"] =
                    "string:refused-" + std::to_string(round) + "-" + std::to_string(i);
                expected["played" + std::to_string(i)] = "int:" + std::to_string(i);
            }
        }
        for (const auto& [key, value] : expected) {
            const auto found = opened->values.find(key);
            if (found == opened->values.end() || found->second != value) {
                record.fail(tally.lostCommits,
                            label + key + " is " +
                                (found == opened->values.end() ? "gone" : found->second) +
                                ", not " + value.substr(0, 40));
                // One difference is enough for the round; the rest would mostly repeat it.
                break;
            }
        }
        if (opened->values.size() != expected.size())
            record.fail(tally.corruptStores, label + "values that were never written");
        // A file that was only locked or full is not damaged, so nothing may be moved aside or
        // logged once it can be reached again.
        if (!movedAsideFiles(dir).empty() || !opened->log.empty())
            record.fail(tally.corruptStores, label + "taken for damaged: " + opened->log);
    }
}

// --- a second instance -------------------------------------------------------------------

void secondInstanceRounds(const TrialOptions& options, std::mt19937& random, TrialTally& tally) {
    Tally record{tally};
    for (int round = 0; round < options.secondInstanceRounds; ++round) {
        ++tally.rounds;
        const fs::path dir = options.workDir / ("second-" + std::to_string(round));
        makeSavedStore(dir, round, random() % 3 == 0);
        const std::string label = "second-instance round " + std::to_string(round) + ": ";
        // One pipe each way, one byte on each: the first game reports that it has written, then
        // waits to be told that the second has tried.
        int toFirst[2], fromFirst[2];
        if (::pipe(toFirst) != 0 || ::pipe(fromFirst) != 0) return;
        // The first game: holds the folder, writes, waits until the second has tried, writes
        // its last value and ends.
        const pid_t first = ::fork();
        if (first == 0) {
            ::close(toFirst[1]);
            ::close(fromFirst[0]);
            const engine::InstanceLock lock(dir);
            auto store = SettingsStore::open(dir);
            store->setInt("level0", 100 + round);
            // Sent only after the first write, so the second game meets a folder that is already
            // locked and in use.
            const char held = lock.state() == engine::InstanceLock::State::held ? 'h' : 'n';
            char go = 0;
            if (::write(fromFirst[1], &held, 1) != 1 || ::read(toFirst[0], &go, 1) != 1) ::_exit(1);
            store->setInt("level0", 200 + round);
            ::_exit(0);  // no close: the last write must be on disk by itself
        }
        ::close(toFirst[0]);
        ::close(fromFirst[1]);
        char held = 0;
        // Blocks until the first game has reported; gives false if it ended without doing so.
        const bool ready = ::read(fromFirst[0], &held, 1) == 1;
        // The second game: refused the folder; were it not, it would write what it read.
        const int second = inChild([&] {
            const engine::InstanceLock lock(dir);
            if (lock.state() == engine::InstanceLock::State::heldElsewhere) return 0;
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            auto store = SettingsStore::open(dir);
            store->setInt("level0", store->getInt("level0", 0));
            return 1;
        });
        const char go = 'g';
        // inChild() has already waited for the second game to end, so the first game's last write
        // comes after anything the second may have written.
        const bool told = ::write(toFirst[1], &go, 1) == 1;
        ::close(toFirst[1]);
        ::close(fromFirst[0]);
        int status = 0;
        ::waitpid(first, &status, 0);
        if (!ready || !told || held != 'h' || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            record.fail(tally.crashesOnRestart, label + "the first game did not hold the folder");
            continue;
        }
        if (second != 0) record.fail(tally.lostCommits, label + "a second game got the folder");
        const std::optional<Reopened> opened = record.reopen(dir, label);
        if (!opened) continue;
        const auto last = opened->values.find("level0");
        // In round 4 the first game writes 104 and then 204, so 204 must be found.
        if (last == opened->values.end() || last->second != "int:" + std::to_string(200 + round))
            record.fail(tally.lostCommits, label + "the first game's last write is lost");

        // Two stores on one file without the lock (as another program might have): the last
        // write wins, even one of the value its store read at the start.
        {
            auto a = SettingsStore::open(dir);
            auto b = SettingsStore::open(dir);
            // In round 4 both stores have read 204; `a` writes 205 and `b` writes 204 again. The
            // file must end with 204, which fails if `b` skips a write because the value equals
            // the one it remembers.
            const int startValue = b->getInt("level0", 0);
            a->setInt("level0", startValue + 1);
            b->setInt("level0", startValue);
        }
        // Opened anew after both stores have closed, so the answer comes from the file and not
        // from what either of them remembered.
        if (SettingsStore::open(dir)->getInt("level0", 0) != 200 + round)
            record.fail(tally.lostCommits, label + "a write of the value first read was lost");
    }
}

}  // namespace

// Forks a child that writes without end and kills it once `rounds` writes are acknowledged, so the
// kill can land anywhere in a later write. `acknowledged` is the number of the last write known to
// have returned.
KillResult killWhileWriting(const fs::path& dir, int rounds,
                            const std::function<void(SettingsStore&, int)>& write) {
    KillResult result;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return result;
    const pid_t child = ::fork();
    if (child < 0) return result;
    if (child == 0) {
        ::close(pipeFds[0]);
        auto store = SettingsStore::open(dir);
        for (int i = 1;; ++i) {
            write(*store, i);
            // Sent only after write() has returned, so a number in the pipe stands for a finished
            // write.
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(pipeFds[1]);
    int value = 0;
    while (result.acknowledged < rounds && ::read(pipeFds[0], &value, sizeof value) == sizeof value)
        result.acknowledged = value;
    ::kill(child, SIGKILL);
    // The child wrote on until the signal reached it. If it was asked for 3 and got to 5, the
    // reports 4 and 5 are still in the pipe, and without them its counter would look too high. The
    // reading ends because both writing ends are closed by then.
    while (::read(pipeFds[0], &value, sizeof value) == sizeof value)
        result.acknowledged = value;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // False when the child ended by itself or by another signal, such as a crash while writing.
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}

// Opens the store in a child and brings back what it holds through two pipes, one for the report
// and one for the log. The report is '1' or '0' for persistent, the number of values, each key
// with its typed value, and '1' or '0' for whether a new write was kept.
Reopened reopenInChild(const fs::path& dir) {
    Reopened reopened;
    int report[2], log[2];
    if (::pipe(report) != 0) return reopened;
    if (::pipe(log) != 0) return reopened;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        ::close(log[0]);
        ::dup2(log[1], STDERR_FILENO);
        std::string out;
        auto store = SettingsStore::open(dir);
        // Read before the probe is written, so the values are those the store had on opening.
        const auto all = store->all();
        out += store->isPersistent() ? '1' : '0';
        putString(out, std::to_string(all.size()));
        for (const auto& value : all) {
            putString(out, value.key);
            putString(out, typed(value));
        }
        // One more than the value found, so a probe left by an earlier reopening cannot pass for
        // this one: a 4 in the store must come back as 5.
        const int probe = store->getInt(kProbeKey, 0) + 1;
        store->setInt(kProbeKey, probe);
        // Closed first, so that the second opening finds the probe in the file and not in this
        // store's memory.
        store.reset();
        out += SettingsStore::open(dir)->getInt(kProbeKey, 0) == probe ? '1' : '0';
        // A pipe may take only part of the bytes at a time, so the rest is sent again from where
        // it stopped.
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t put = ::write(report[1], out.data() + done, out.size() - done);
            if (put <= 0) ::_exit(1);
            done += static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    ::close(log[1]);
    // The log first: a child that fills its pipe would otherwise wait for ever.
    reopened.log = readFd(log[0]);
    const std::string out = readFd(report[0]);
    ::close(report[0]);
    ::close(log[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    reopened.crashed = child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    // Starts after the first character, the persistent flag, which is read separately below.
    std::size_t at = 1;
    std::string countText;
    if (reopened.crashed || out.empty() || !takeString(out, at, countText)) {
        // A child that exited normally but sent a report too short to read counts as crashed too.
        reopened.crashed = true;
        return reopened;
    }
    reopened.persistent = out[0] == '1';
    const int count = std::stoi(countText);
    for (int i = 0; i < count; ++i) {
        std::string key, value;
        if (!takeString(out, at, key) || !takeString(out, at, value)) {
            reopened.crashed = true;
            return reopened;
        }
        // Left out so that callers can compare the number of values with what they saved.
        if (key != kProbeKey) reopened.values[key] = value;
    }
    reopened.savesAgain = at < out.size() && out[at] == '1';
    return reopened;
}

TrialTally runTrials(const TrialOptions& options) {
    TrialTally tally;
    // One generator serves all the stages, so a change in how many numbers one stage draws also
    // changes the choices of every stage after it.
    std::mt19937 random(options.seed);
    killRounds(options, random, tally);
    damageRounds(options, random, tally);
    fullAtLaunchRounds(options, random, tally);
    secondInstanceRounds(options, random, tally);
    return tally;
}

}  // namespace storetrials
