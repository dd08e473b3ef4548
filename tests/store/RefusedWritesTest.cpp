#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include "engine/store/SettingsStore.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/FaultyDisk.h"

namespace storetest {
namespace {

using engine::SettingsStore;
using yomika::test::FaultyDisk;
using Fault = FaultyDisk::Fault;

int lines(const std::string& log) {
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
}

// The disk refuses writes for a while: every value the game was shown as saved is in the
// file once the disk takes writes again.
class RefusedWritesTest : public StoreTest {
protected:
    FaultyDisk disk_;
};

// The next write carries the refused one along, even when its own key saved fine before;
// writing the refused value again is no reason to skip it.
TEST_F(RefusedWritesTest, AValueTheDiskRefusedIsSavedWithTheNextWrite) {
    auto store = SettingsStore::open(dir_);
    ASSERT_TRUE(store->isPersistent());
    store->setInt("level", 5);
    disk_.inject(Fault::writeFails);
    testing::internal::CaptureStderr();
    store->setInt("level", 11);
    EXPECT_GT(disk_.refused(), 0);
    disk_.heal();
    store->setInt("exe", 3);
    store->setInt("level", 11);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->getInt("level", 0), 11);

    auto reopened = SettingsStore::open(dir_);
    EXPECT_EQ(reopened->getInt("level", 0), 11);
    EXPECT_EQ(reopened->getInt("exe", 0), 3);
    EXPECT_EQ(lines(log), 2) << log;  // writes failing, writes working again
}

// Values, values written together and erases wait, each key with its last change, and reach
// the file with a retry once the disk takes them, whatever the disk did wrong.
TEST_F(RefusedWritesTest, RefusedChangesWaitAndARetrySavesThemAll) {
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {{"an I/O error", Fault::writeFails},
                 {"a full disk", Fault::diskFull},
                 {"a failed sync", Fault::syncFails}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        auto store = SettingsStore::open(dir_);
        store->setInt("level", 5);
        store->setBool("member", true);
        store->setString("round", "1");

        disk_.inject(c.fault);
        testing::internal::CaptureStderr();
        store->setInt("level", 10);
        store->setInt("level", 11);
        // The same value again while it waits: tried again, not skipped.
        const int refused = disk_.refused();
        store->setInt("level", 11);
        EXPECT_GT(disk_.refused(), refused);
        store->writeTogether([&] {
            store->setInt("dollState", 2);
            store->setString("round", "2");
        });
        store->erase("member");
        EXPECT_TRUE(store->isPending("level"));
        EXPECT_TRUE(store->isPending("member"));
        EXPECT_EQ(store->getInt("level", 0), 11);
        EXPECT_FALSE(store->has("member"));
        EXPECT_FALSE(store->retryPending());
        EXPECT_GT(disk_.refused(), 0);

        disk_.heal();
        EXPECT_TRUE(store->retryPending());
        EXPECT_FALSE(store->hasPending());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(log), 2) << log;

        auto reopened = SettingsStore::open(dir_);
        EXPECT_EQ(reopened->getInt("level", 0), 11);
        EXPECT_EQ(reopened->getInt("dollState", 0), 2);
        EXPECT_EQ(reopened->getString("round", ""), "2");
        EXPECT_FALSE(reopened->has("member"));
    }
}

// Another process holds the file locked: a write returns at once (in the meantime the value
// reads back from memory) and reaches the file after the lock is gone, with a retry, the next
// write or the close.
TEST_F(RefusedWritesTest, AWriteToALockedFileReturnsAndIsSavedOnceTheLockIsGone) {
    const struct {
        const char* name;
        std::function<void(std::unique_ptr<SettingsStore>&)> afterwards;
    } cases[] = {
        {"a retry", [](auto& store) { EXPECT_TRUE(store->retryPending()); }},
        {"the next write", [](auto& store) { store->setBool("member", true); }},
        {"closing", [](auto& store) { store.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        auto store = SettingsStore::open(dir_);
        store->setInt("level", 5);

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / SettingsStore::kFileName).c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        testing::internal::CaptureStderr();
        store->setInt("level", 11);
        EXPECT_TRUE(store->isPending("level"));
        EXPECT_EQ(store->getInt("level", 0), 11);
        EXPECT_FALSE(store->retryPending());
        EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);

        c.afterwards(store);
        testing::internal::GetCapturedStderr();
        if (store) {
            EXPECT_FALSE(store->hasPending());
        }
        EXPECT_EQ(SettingsStore::open(dir_)->getInt("level", 0), 11);
    }
}

}  // namespace
}  // namespace storetest
