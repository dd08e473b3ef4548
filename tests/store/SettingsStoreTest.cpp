/*
 * Runs the settings store against real files in a temporary folder: values must come back after
 * reopening, a damaged file must be moved aside, and writes must outlast a process that dies. The
 * usual path is to write through one store, close it by leaving a scope or by reset, and read
 * through a second store, so that the answer comes from disk and not from the first object. The
 * expected names of moved files depend on the fixture's clock, which must stand at kNow when a
 * file is moved. The store reports trouble on stderr, so the tests capture it around the call that
 * causes it and count line breaks.
 */
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "engine/store/SettingsStore.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/StoreTrials.h"

namespace storetest {
namespace {

using engine::SettingsStore;
using engine::SettingType;

class SettingsStoreTest : public StoreTest {
protected:
    fs::path file() const { return dir_ / SettingsStore::kFileName; }
    // The name under which a damaged file should be kept: the database name, then .corrupt- and
    // the clock's second, so .corrupt-1700000000 here. The suffix is for a name already taken,
    // such as .2 for a second copy.
    fs::path aside(const std::string& suffix = "") const {
        return dir_ / (std::string(SettingsStore::kFileName) + ".corrupt-" + std::to_string(kNow) +
                       suffix);
    }
};

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
    {
        // dir_ does not exist yet, so this open has to create it. The inner scope closes the store
        // before the second open.
        auto store = SettingsStore::open(dir_);
        ASSERT_TRUE(store->isPersistent());
        store->setBool("member", true);
        store->setInt("level", 7);
        store->setInt("low", INT_MIN);
        store->setInt("high", INT_MAX);
        // The length is given because the text holds a zero byte: three kana of 3 bytes each in
        // UTF-8, the zero and the tail make 9 + 1 + 4 = 14. Handled as a C string, it would come
        // back as the first 9 bytes only.
        store->setString("name", std::string("ヨミカ\0tail", 14));
        // The quote would end an SQL literal if the value were pasted into the statement text, so
        // the store has to bind or escape it.
        store->setString("quote", "'; DROP TABLE settings; --");
        store->setInt("gone", 3);
        store->erase("gone");
        store->setInt("level", 8);
    }
    auto store = SettingsStore::open(dir_);
    ASSERT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->getBool("member", false));
    EXPECT_EQ(store->getInt("level", 1), 8);
    EXPECT_EQ(store->getInt("low", 0), INT_MIN);
    EXPECT_EQ(store->getInt("high", 0), INT_MAX);
    EXPECT_EQ(store->getString("name", ""), std::string("ヨミカ\0tail", 14));
    EXPECT_EQ(store->getString("quote", ""), "'; DROP TABLE settings; --");
    EXPECT_FALSE(store->has("gone"));
    EXPECT_EQ(store->getInt("gone", -5), -5);
    EXPECT_EQ(store->getInt("missing", 100), 100);
    // The folder the store made is open to its owner only. mode() gives 0 for a missing folder,
    // which fails here too.
    EXPECT_EQ(mode(dir_), 0700u);
    // The file is in WAL mode for every later connection too.
    sqlite3* db = nullptr;
    // A plain connection that sets no mode itself, so the answer comes from what the store left in
    // the file.
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(SettingsStoreTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    for (bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "file" : "memory");
        auto store = persistent ? SettingsStore::open(dir_) : SettingsStore::inMemory();
        store->setBool("b", true);
        store->setInt("i", 1);
        store->setString("s", "text");
        // A stored true would convert to 1 and a stored 1 to true, so getting 42 and false back
        // shows that a value of another type is refused, not converted.
        EXPECT_EQ(store->getInt("b", 42), 42);
        EXPECT_EQ(store->getString("b", "def"), "def");
        EXPECT_FALSE(store->getBool("i", false));
        EXPECT_EQ(store->getString("i", "def"), "def");
        EXPECT_TRUE(store->getBool("s", true));
        EXPECT_EQ(store->getInt("s", 9), 9);
        // A later write of another type replaces the value and its type.
        store->setInt("b", 5);
        EXPECT_EQ(store->getInt("b", 0), 5);
        EXPECT_TRUE(store->getBool("b", true));
    }
}

TEST_F(SettingsStoreTest, AllListsEveryValueAsTextSortedByKey) {
    auto store = SettingsStore::inMemory();
    EXPECT_FALSE(store->isPersistent());
    // Written in the order c, b, a, so the sorted result cannot come from insertion order.
    store->setString("c", "none");
    store->setInt("b", -12);
    store->setBool("a", false);
    const auto all = store->all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "a");
    EXPECT_EQ(all[0].type, SettingType::boolean);
    EXPECT_EQ(all[0].value, "false");
    EXPECT_EQ(all[1].key, "b");
    EXPECT_EQ(all[1].type, SettingType::integer);
    EXPECT_EQ(all[1].value, "-12");
    EXPECT_EQ(all[2].type, SettingType::string);
    EXPECT_EQ(all[2].value, "none");
}

// Each case leaves something unusable where the database belongs.
struct Damage {
    const char* name;
    void (*make)(SettingsStoreTest&, const fs::path& file);
};

// An SQLite database starts with a fixed header text, so 4096 equal bytes cannot pass for one.
void writeGarbage(SettingsStoreTest&, const fs::path& file) {
    std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
}
// A valid SQLite file whose only table is not the store's; it has to be treated as damage as well.
// The connection is closed before the test reads the bytes to compare.
void makeForeignDatabase(SettingsStoreTest&, const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1);", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}
// 300 values of 200 bytes make about 60 kB, so the file spans many pages. The store closes at the
// end of the scope, which brings the write-ahead log into the main file, and only then is the file
// cut in half. The header at the start survives, so the damage lies further in.
void truncateRealDatabase(SettingsStoreTest& test, const fs::path& file) {
    {
        auto store = SettingsStore::open(file.parent_path());
        for (int i = 0; i < 300; ++i)
            store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    (void)test;
    fs::resize_file(file, fs::file_size(file) / 2);
}
// The folder is not empty, so a plain remove would fail on it; it has to be moved as a whole.
void makeFolder(SettingsStoreTest&, const fs::path& file) {
    fs::create_directories(file / "x");
}

TEST_F(SettingsStoreTest, ADamagedDatabaseIsMovedAsideAndTheStoreStartsEmpty) {
    const Damage cases[] = {{"garbage", writeGarbage},
                            {"foreign tables", makeForeignDatabase},
                            {"truncated", truncateRealDatabase},
                            {"a folder in its place", makeFolder}};
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        // Each case needs an empty folder: the clock gives every case the same second, so a moved
        // file left from the case before would already hold the name that aside() expects.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        damage.make(*this, file());
        const bool folder = fs::is_directory(file());
        // Read before the store opens, to be compared with the moved file byte by byte. A folder
        // has no bytes of its own to compare.
        const std::string before = folder ? "" : readFile(file());

        testing::internal::CaptureStderr();
        auto store = SettingsStore::open(dir_);
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->all().empty());
        ASSERT_TRUE(fs::exists(aside()));
        if (!folder) {
            EXPECT_TRUE(readFile(aside()) == before) << "the moved file was changed";
        }
        EXPECT_NE(log.find(aside().string()), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        store->setInt("level", 3);
        // Closed first, so the value read next must come from the new database file that took the
        // damaged one's place.
        store.reset();
        EXPECT_EQ(SettingsStore::open(dir_)->getInt("level", 0), 3);
    }
}

// Both opens see the same clock second, so both copies ask for the same name. The first keeps it
// and the second gets .2, since overwriting would lose the earlier file.
TEST_F(SettingsStoreTest, ASecondDamageInTheSameSecondKeepsTheFirstCopy) {
    fs::create_directories(dir_);
    writeFile(file(), "first damaged copy");
    testing::internal::CaptureStderr();
    (void)SettingsStore::open(dir_);
    testing::internal::GetCapturedStderr();
    fs::remove(file());
    writeFile(file(), "second damaged copy");
    testing::internal::CaptureStderr();
    (void)SettingsStore::open(dir_);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(aside()), "first damaged copy");
    EXPECT_EQ(readFile(aside(".2")), "second damaged copy");
}

TEST_F(SettingsStoreTest, DamageFoundLaterMovesTheFileAsideAndKeepsTheValuesInMemory) {
    auto store = SettingsStore::open(dir_);
    store->setInt("level", 4);
    store->setBool("member", true);
    {
        // Another connection points the table at a page that does not exist.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        // writable_schema permits the edit of the schema table. The changed schema_version makes
        // the store's open connection reload its cached schema; without it that connection could
        // go on using the old root page and never meet the damage.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA writable_schema=ON;"
                               "UPDATE sqlite_schema SET rootpage=9999 WHERE name='settings';"
                               "PRAGMA schema_version=99;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    testing::internal::CaptureStderr();
    // This write meets the damage: the file is moved, and the value joins the earlier ones, such
    // as member, in memory. The next write finds the store already in memory, so the log stays at
    // one line.
    store->setInt("level", 5);
    store->setInt("exe", 10);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(store->getInt("level", 0), 5);
    EXPECT_EQ(store->getInt("exe", 0), 10);
    EXPECT_TRUE(store->getBool("member", false));
    EXPECT_TRUE(fs::exists(aside()));
    // No new database is made while this store lives, so its values end with it and the open below
    // starts empty.
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    store.reset();
    EXPECT_TRUE(SettingsStore::open(dir_)->all().empty());
}

TEST_F(SettingsStoreTest, AnUnwritableDataDirectoryGivesAStoreInMemory) {
    testing::internal::CaptureStderr();
    auto store = SettingsStore::open(unwritableDir());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->isPersistent());
    EXPECT_NE(log.find("memory"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    store->setInt("level", 2);
    EXPECT_EQ(store->getInt("level", 1), 2);
}

// A write that has returned is on disk even when the process dies the next instant.
TEST_F(SettingsStoreTest, AWriteThatReturnedSurvivesTheProcessBeingKilled) {
    const auto [acknowledged, killed] =
        storetrials::killWhileWriting(dir_, 25, [](SettingsStore& store, int i) {
            store.setInt("counter", i);
            store.setString("last", std::to_string(i));
        });
    // Had the writer ended by itself, the checks below would show nothing about a kill.
    EXPECT_TRUE(killed);

    auto store = SettingsStore::open(dir_);
    ASSERT_TRUE(store->isPersistent());
    const int counter = store->getInt("counter", 0);
    // A kill may fall after a round was stored but before it was acknowledged. With 12
    // acknowledged, counter may be 12 or 13, while 11 would mean a lost write.
    EXPECT_GE(counter, acknowledged);
    EXPECT_LE(counter, acknowledged + 1);
    // last is a separate write that follows counter in each round, so it may lag by one: counter
    // 13 with last 12 is allowed.
    EXPECT_GE(std::stoi(store->getString("last", "0")), counter - 1);
}

// Values written together are found together after a kill at any moment: the three values of
// round i all say i, or all say i - 1.
TEST_F(SettingsStoreTest, ValuesWrittenTogetherSurviveAKillAllOrNone) {
    const auto [acknowledged, killed] =
        storetrials::killWhileWriting(dir_, 40, [](SettingsStore& store, int i) {
            store.writeTogether([&] {
                store.setInt("dollState", i);
                store.setInt("lastDollGaugeMaxTime", i);
                store.setString("round", std::to_string(i));
            });
        });
    EXPECT_TRUE(killed);

    auto store = SettingsStore::open(dir_);
    ASSERT_TRUE(store->isPersistent());
    const int round = store->getInt("dollState", 0);
    EXPECT_GE(round, acknowledged);
    EXPECT_LE(round, acknowledged + 1);
    // dollState names the round and the other two must match it. As three separate writes, a kill
    // could leave 13, 12 and 12.
    EXPECT_EQ(store->getInt("lastDollGaugeMaxTime", 0), round);
    EXPECT_EQ(store->getString("round", ""), std::to_string(round));
}

TEST_F(SettingsStoreTest, WritesTogetherReadBackAndNestInOneTransaction) {
    auto store = SettingsStore::open(dir_);
    store->setInt("level", 3);
    store->writeTogether([&] {
        store->setInt("level", 4);
        // The inner call has to join the outer one, because SQLite refuses a BEGIN inside an open
        // transaction.
        store->writeTogether([&] { store->setBool("member", true); });
        // The outer batch has not ended yet, but its own writes can already be read.
        EXPECT_EQ(store->getInt("level", 0), 4);
        store->erase("absent");
    });
    // Closes the old store before the next one opens; the assignment alone would open the second
    // while the first still held the file.
    store.reset();
    store = SettingsStore::open(dir_);
    EXPECT_EQ(store->getInt("level", 0), 4);
    EXPECT_TRUE(store->getBool("member", false));
    // A store in memory only runs the writes all the same.
    auto memory = SettingsStore::inMemory();
    memory->writeTogether([&] { memory->setInt("level", 7); });
    EXPECT_EQ(memory->getInt("level", 0), 7);
}

TEST_F(SettingsStoreTest, AChildThatExitsWithoutClosingLeavesItsWrites) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child opens its own store after the fork, as an SQLite connection must not be carried
    // across one. _exit runs no destructors or exit handlers, so the store is never closed.
    if (child == 0) {
        auto store = SettingsStore::open(dir_);
        store->setInt("lastLoginTime", 123456);
        store->setBool("member", true);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(fs::exists(dir_ / "settings.sqlite3-wal"));  // not checkpointed, not closed
    auto store = SettingsStore::open(dir_);
    EXPECT_EQ(store->getInt("lastLoginTime", 0), 123456);
    EXPECT_TRUE(store->getBool("member", false));
}

}  // namespace
}  // namespace storetest
