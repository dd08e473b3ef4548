/*
 * Saves known progress, harms the SQLite file or a file beside it, opens the store again and
 * checks what became of the values, the files and the log. A table pairs each damage with the
 * outcome it must lead to, and one test runs through it; two more tests cover an index owned by
 * another user and a store in the older layout. A store has to be closed before its files are
 * changed or opened again, so the tests rely on handles going out of scope or on reset().
 */
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "engine/store/SettingsStore.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

using engine::SettingsStore;

// What opening a damaged store must come to.
enum class Outcome {
    kept,            // every saved value as it was
    keptButTheName,  // every value as it was but the damaged one, which reads as its default
    movedAside,      // the file set aside as it was found, a fresh store in its place
};

// Distinctive enough to be found among the raw bytes of the file by the flipped byte case. The SQL
// of the first-version test spells out the same text, so the two must change together.
constexpr const char* kName = "MARKER-NAME-0123456789";

class DamagedStoreTest : public StoreTest {
protected:
    fs::path file() const { return dir_ / SettingsStore::kFileName; }
    fs::path aside(const std::string& name) const {
        return dir_ / (name + ".corrupt-" + std::to_string(kNow));
    }

    // Saved progress as a closed game leaves it.
    void save() {
        auto store = SettingsStore::open(dir_);
        store->setInt("level", 7);
        store->setBool("member", true);
        store->setString("name", kName);
        store->setString("diary", std::string(3000, 'd'));  // over more than one page
    }
    void expectSaved(SettingsStore& store, bool withName) {
        EXPECT_EQ(store.getInt("level", 0), 7);
        EXPECT_TRUE(store.getBool("member", false));
        EXPECT_EQ(store.getString("name", "default"), withName ? kName : "default");
        EXPECT_EQ(store.getString("diary", ""), std::string(3000, 'd'));
    }
};

void setByte(const fs::path& file, std::size_t at, char value) {
    // Opening for reading as well as writing keeps the contents; writing alone would cut the file
    // to nothing first.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(at));
    out.put(value);
}
void flipAt(const fs::path& file, std::size_t at) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(at));
    const char old = static_cast<char>(in.get());
    in.close();
    setByte(file, at, static_cast<char>(old ^ 0x20));
}
// Every row's key and check value, in key order. A migration gives the store a new identity,
// and with it every row a new check value.
std::string checkValues(const fs::path& file) {
    // An empty result stands for a file that did not open or a query that did not prepare, such as
    // one on a table without the checksum column.
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, checksum FROM settings ORDER BY key", -1,
                               &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                rows += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                rows += '=' + std::to_string(sqlite3_column_int64(statement, 1)) + '\n';
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
// Another store's journal, left by a game that did not close: with its header page when the
// store was new in that run, with the table's pages only when it was not.
void foreignJournal(const fs::path& file, bool newInThatRun) {
    // Two levels up puts the donor beside the data folder, so its files are not among those the
    // store under test finds.
    const fs::path donor = file.parent_path().parent_path() / "donor";
    fs::remove_all(donor);
    // The temporary store closes at the end of this statement, before the fork: an open SQLite
    // connection must not be carried into a child process.
    if (!newInThatRun) SettingsStore::open(donor)->setInt("level", 1);
    const pid_t child = ::fork();
    // _exit skips destructors, so the child's store is never closed and its -wal file stays
    // behind. Level 666 and the other name differ from what save() writes, so expectSaved would
    // notice if the journal were replayed.
    if (child == 0) {
        auto store = SettingsStore::open(donor);
        store->setInt("level", 666);
        store->setString("name", "another player");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::copy_file(donor / "settings.sqlite3-wal", file.string() + "-wal");
}

struct Damage {
    const char* name;
    void (*make)(const fs::path& file);
    Outcome outcome;
    const char* setAside;  // the name of what goes aside, when something does
};

// The offsets and cuts go by pages of 4096 bytes. Byte 16 starts the big-endian page size: 0x1000
// becomes 0x0300, or 768, which is not a power of two. A cut to 5000 leaves one whole page and 904
// bytes of the second, and offset 4096 is the first byte of that second page. Damage to a side
// file must cost no saved value.
const Damage kDamages[] = {
    {"header byte 18 0xFF (read-only format)", [](auto& f) { setByte(f, 18, '\xff'); },
     Outcome::movedAside, "settings.sqlite3"},
    {"header byte 47 0xFF (schema format)", [](auto& f) { setByte(f, 47, '\xff'); },
     Outcome::movedAside, "settings.sqlite3"},
    {"header magic", [](auto& f) { setByte(f, 3, 'X'); }, Outcome::movedAside, "settings.sqlite3"},
    {"header page size", [](auto& f) { setByte(f, 16, 0x03); }, Outcome::movedAside,
     "settings.sqlite3"},
    {"header reserved space", [](auto& f) { setByte(f, 20, 8); }, Outcome::movedAside,
     "settings.sqlite3"},
    {"cut to 50 bytes", [](auto& f) { fs::resize_file(f, 50); }, Outcome::movedAside,
     "settings.sqlite3"},
    {"cut to 100 bytes", [](auto& f) { fs::resize_file(f, 100); }, Outcome::movedAside,
     "settings.sqlite3"},
    {"cut to one page", [](auto& f) { fs::resize_file(f, 4096); }, Outcome::movedAside,
     "settings.sqlite3"},
    {"cut to 5000 bytes", [](auto& f) { fs::resize_file(f, 5000); }, Outcome::movedAside,
     "settings.sqlite3"},
    {"a view", [](auto& f) { runSql(f, "CREATE VIEW v AS SELECT key FROM settings"); },
     Outcome::movedAside, "settings.sqlite3"},
    {"a trigger",
     [](auto& f) {
         // The file is still well-formed SQLite here, but this trigger would abort each insert, so
         // a store that kept it could save nothing new.
         runSql(f,
                "CREATE TRIGGER t BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END");
     },
     Outcome::movedAside, "settings.sqlite3"},
    {"a CHECK",
     [](auto& f) {
         // CHECK (0) fails for every row, so the table has the expected columns yet refuses all
         // inserts.
         runSql(f,
                "DROP TABLE settings; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type "
                "TEXT NOT NULL, value NOT NULL, checksum INTEGER NOT NULL, CHECK (0)) WITHOUT "
                "ROWID");
     },
     Outcome::movedAside, "settings.sqlite3"},
    {"an INTEGER key",
     [](auto& f) {
         runSql(f,
                "DROP TABLE settings; CREATE TABLE settings(key INTEGER PRIMARY KEY, type TEXT "
                "NOT NULL, value NOT NULL, checksum INTEGER NOT NULL)");
     },
     Outcome::movedAside, "settings.sqlite3"},
    {"an index", [](auto& f) { runSql(f, "CREATE INDEX i ON settings(type)"); },
     Outcome::movedAside, "settings.sqlite3"},
    {"the table's page header", [](auto& f) { setByte(f, 4096, 0x7f); }, Outcome::movedAside,
     "settings.sqlite3"},
    {"a symbolic link in its place",
     [](auto& f) {
         // The link leads to an undamaged save, so being a link is by itself enough for the move.
         fs::rename(f, f.string() + ".real");
         fs::create_symlink(f.string() + ".real", f);
     },
     Outcome::movedAside, "settings.sqlite3"},
    {"a flipped byte in a value",
     [](auto& f) {
         const std::string bytes = StoreTest::readFile(f);
         // Offset 7 of the marker is the N of NAME; 0x4E ^ 0x20 is 0x6E, an n. The length and the
         // page structure stay valid, so it takes the row's check value to give the change away.
         flipAt(f, bytes.find(kName) + 7);
     },
     Outcome::keptButTheName, nullptr},
    {"-wal a FIFO", [](auto& f) { ::mkfifo((f.string() + "-wal").c_str(), 0600); }, Outcome::kept,
     "settings.sqlite3-wal"},
    {"-wal a folder", [](auto& f) { fs::create_directory(f.string() + "-wal"); }, Outcome::kept,
     "settings.sqlite3-wal"},
    {"-shm a folder", [](auto& f) { fs::create_directory(f.string() + "-shm"); }, Outcome::kept,
     "settings.sqlite3-shm"},
    {"-journal a FIFO", [](auto& f) { ::mkfifo((f.string() + "-journal").c_str(), 0600); },
     Outcome::kept, "settings.sqlite3-journal"},
    {"another store's journal with its header page", [](auto& f) { foreignJournal(f, true); },
     Outcome::kept, "settings.sqlite3-wal"},
    {"another store's journal of table pages only", [](auto& f) { foreignJournal(f, false); },
     Outcome::kept, "settings.sqlite3-wal"},
};

TEST_F(DamagedStoreTest, EachDamageEndsKeptAndUsableOrMovedAsideIntactWithAFreshStore) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Names set aside end in the same kNow for each case, so a file left from an earlier case
        // could satisfy the check for this one.
        fs::remove_all(dir_);
        save();
        damage.make(file());
        struct stat before {};
        // lstat describes a link itself; stat would report the regular file behind it, and the
        // comparison of contents below would then run for the link too.
        ASSERT_EQ(::lstat(file().c_str(), &before), 0);
        const std::string damaged = S_ISREG(before.st_mode) ? readFile(file()) : "";

        testing::internal::CaptureStderr();
        auto store = SettingsStore::open(dir_);
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_NE(log.find("settings: "), std::string::npos) << "damage passed unnoticed";
        EXPECT_TRUE(store->isPersistent()) << log;
        if (!store->isPersistent()) continue;
        SCOPED_TRACE(log);
        if (damage.setAside) {
            // symlink_status does not follow links, so a moved link counts even if its target is
            // gone.
            EXPECT_TRUE(fs::exists(fs::symlink_status(aside(damage.setAside))));
        }
        switch (damage.outcome) {
            case Outcome::kept:
                expectSaved(*store, true);
                break;
            case Outcome::keptButTheName:
                expectSaved(*store, false);
                EXPECT_NE(log.find("(name)"), std::string::npos) << log;
                break;
            case Outcome::movedAside:
                EXPECT_TRUE(store->all().empty());
                if (S_ISREG(before.st_mode)) {
                    EXPECT_TRUE(readFile(aside(damage.setAside)) == damaged)
                        << "the file moved aside was changed";
                }
                break;
        }
        store->setInt("afterwards", 9);
        // Without this reset the assignment below would open the second store while the first was
        // still open.
        store.reset();
        testing::internal::CaptureStderr();
        store = SettingsStore::open(dir_);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(store->getInt("afterwards", 0), 9);
        if (damage.outcome == Outcome::kept) expectSaved(*store, true);
    }
}

// An index that another user's game made (run once as another user, say) is set aside and
// rebuilt: whoever owns it shares its locks.
TEST_F(DamagedStoreTest, AnIndexOfAnotherUserIsSetAsideAndTheValuesKept) {
    save();
    const fs::path index = file().string() + "-shm";
    writeFile(index, std::string(32768, '\0'));
    if (::lchown(index.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    testing::internal::CaptureStderr();
    auto store = SettingsStore::open(dir_);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("another user"), std::string::npos) << log;
    ASSERT_TRUE(store->isPersistent());
    expectSaved(*store, true);
    struct stat info {};
    ASSERT_EQ(::stat(aside("settings.sqlite3-shm").c_str(), &info), 0);
    // The owner is still 65534, so the index was renamed; a fresh copy would belong to the user
    // running the test.
    EXPECT_EQ(info.st_uid, 65534u);
    store->setInt("afterwards", 9);
    store.reset();
    EXPECT_EQ(SettingsStore::open(dir_)->getInt("afterwards", 0), 9);
}

// A store saved by the version of the game before the check values loads as it was, and is
// brought up to date once.
TEST_F(DamagedStoreTest, AStoreOfTheFirstVersionLoadsAndIsMigratedOnce) {
    fs::create_directories(dir_);
    // The old layout has no checksum column and says user_version 1. SQLite creates the missing
    // file on open. The 'future' row has a type the game does not read, and the end of the test
    // looks for it again.
    runSql(file(),
           "PRAGMA journal_mode=WAL;"
           "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT "
           "NULL) WITHOUT ROWID;"
           "PRAGMA user_version = 1;"
           "INSERT INTO settings VALUES('level', 'int', 7), ('member', 'bool', 1),"
           "('name', 'string', 'MARKER-NAME-0123456789'), ('diary', 'string', printf('%3000s', "
           "'')), ('future', 'colour', x'00ff');");
    // printf gave 3000 spaces; turning each into a d makes the diary that expectSaved looks for.
    runSql(file(), "UPDATE settings SET value = replace(value, ' ', 'd') WHERE key = 'diary'");
    std::string checksAfter[2];
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open == 0 ? "first open" : "second open");
        testing::internal::CaptureStderr();
        auto store = SettingsStore::open(dir_);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(store->isPersistent()) << log;
        expectSaved(*store, true);
        EXPECT_EQ(log.find("moved aside"), std::string::npos) << log;
        // Writing the 7 that is already there exercises a save without altering what the row says,
        // so the check values of the two rounds can be compared.
        store->setInt("level", 7);
        store.reset();
        checksAfter[open] = checkValues(file());
    }
    // Two failed reads would both be empty and compare equal, so the first must hold something.
    EXPECT_FALSE(checksAfter[0].empty());
    EXPECT_EQ(checksAfter[1], checksAfter[0]) << "the second open migrated the store again";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT (SELECT user_version FROM pragma_user_version), "
                                 "(SELECT count(*) FROM settings WHERE key = 'future' AND "
                                 "value = x'00ff')",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 2);
    EXPECT_EQ(sqlite3_column_int(statement, 1), 1) << "a row this game does not read was lost";
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

}  // namespace
}  // namespace storetest
