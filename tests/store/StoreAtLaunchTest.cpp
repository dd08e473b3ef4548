// A store that cannot be opened when the game starts, and stores that something else changes
// or owns: the saved game is never taken for missing, and never written over.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/store/SettingsStore.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/FileLockedElsewhere.h"

namespace storetest {
namespace {

using engine::SettingsStore;
using yomika::test::FaultyDisk;
using Fault = FaultyDisk::Fault;
using yomika::test::FileLockedElsewhere;

class StoreAtLaunchTest : public StoreTest {
protected:
    void saveAGame() {
        auto store = SettingsStore::open(dir_);
        store->setInt("level", 5);
        store->setBool("member", true);
        store->setString("name", "player");
    }
    fs::path file() const { return dir_ / SettingsStore::kFileName; }

    FaultyDisk disk_;
};

// A full disk or a lock held by another program when the game starts: the saved values are
// shown, changes wait in memory, and once the file opens they are saved over what it holds
// then (a value another program wrote meanwhile included).
TEST_F(StoreAtLaunchTest, AStoreThatCannotBeOpenedShowsTheSaveAndSavesOnceItOpens) {
    struct Case {
        const char* name;
        std::function<void()> refuse;
        std::function<void()> allow;
    };
    std::unique_ptr<FileLockedElsewhere> lock;
    const Case cases[] = {
        {"a full disk", [&] { disk_.inject(Fault::diskFull); }, [&] { disk_.heal(); }},
        {"a lock held elsewhere", [&] { lock = std::make_unique<FileLockedElsewhere>(file()); },
         [&] { lock.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        saveAGame();
        c.refuse();
        testing::internal::CaptureStderr();
        auto store = SettingsStore::open(dir_);
        EXPECT_EQ(store->getInt("level", 1), 5);
        EXPECT_TRUE(store->getBool("member", false));
        EXPECT_TRUE(store->isWaitingToOpen());
        EXPECT_TRUE(store->isPersistent());
        EXPECT_FALSE(store->savedValuesUnread());
        store->setInt("level", 6);
        store->setInt("exe", 3);
        store->setBool("member", true);  // as shown: nothing to save
        store->retryPending();
        EXPECT_TRUE(store->isWaitingToOpen());
        EXPECT_EQ(store->getInt("level", 1), 6);

        c.allow();
        SettingsStore::open(dir_)->setInt("fromElsewhere", 7);
        EXPECT_TRUE(store->retryPending());
        EXPECT_FALSE(store->isWaitingToOpen());
        EXPECT_EQ(store->getInt("fromElsewhere", 0), 7);
        EXPECT_EQ(store->getInt("level", 1), 6);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("cannot be opened now"), std::string::npos) << log;
        store.reset();

        auto reopened = SettingsStore::open(dir_);
        EXPECT_EQ(reopened->getInt("level", 1), 6);
        EXPECT_EQ(reopened->getInt("exe", 0), 3);
        EXPECT_EQ(reopened->getString("name", ""), "player");
        EXPECT_EQ(reopened->getInt("fromElsewhere", 0), 7);
    }
}

// Closing while the file is still refused writes nothing over it: the save is as it was.
TEST_F(StoreAtLaunchTest, ClosingBeforeTheFileOpensLeavesTheSaveAsItWas) {
    saveAGame();
    disk_.inject(Fault::diskFull);
    testing::internal::CaptureStderr();
    {
        auto store = SettingsStore::open(dir_);
        store->setInt("level", 1);
        store->setBool("member", false);
    }
    testing::internal::GetCapturedStderr();
    disk_.heal();
    auto reopened = SettingsStore::open(dir_);
    EXPECT_EQ(reopened->getInt("level", 0), 5);
    EXPECT_TRUE(reopened->getBool("member", false));
}

// When not even a read works, the store says that a save is there unread, and reads it as
// soon as the disk answers again.
TEST_F(StoreAtLaunchTest, ASaveThatCannotBeReadAtAllIsMarkedUnreadUntilItOpens) {
    saveAGame();
    disk_.inject(Fault::deadDisk);
    testing::internal::CaptureStderr();
    auto store = SettingsStore::open(dir_);
    EXPECT_TRUE(store->savedValuesUnread());
    EXPECT_FALSE(store->has("level"));
    store->retryPending();
    EXPECT_TRUE(store->savedValuesUnread());
    disk_.heal();
    store->retryPending();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->savedValuesUnread());
    EXPECT_EQ(store->getInt("level", 1), 5);
}

// Two stores on one file (as two programs would have): the last write is what the file
// holds, even when it writes again the value its store read at the start.
TEST_F(StoreAtLaunchTest, TheLastWriteWinsThoughItRepeatsTheValueFirstRead) {
    saveAGame();
    auto first = SettingsStore::open(dir_);
    auto second = SettingsStore::open(dir_);
    first->setInt("level", 9);
    second->setInt("level", 5);
    first.reset();
    second.reset();
    EXPECT_EQ(SettingsStore::open(dir_)->getInt("level", 0), 5);
}

// A store of another user's in this user's own folder is set aside whole, and a new file of
// this user's holds the values on show, so the game goes on being saved. Root may write any
// file, so what counts is the owner, not the permissions.
TEST_F(StoreAtLaunchTest, AStoreOfAnotherUsersIsSetAsideAndReplacedByOneOfOurOwn) {
    constexpr uid_t kOther = 65534;
    saveAGame();
    const std::string before = readFile(file());
    if (::chown(file().c_str(), kOther, kOther) != 0)
        GTEST_SKIP() << "cannot give a file to another user here";
    const uid_t me = ::geteuid();

    testing::internal::CaptureStderr();
    {
        auto store = SettingsStore::open(dir_);
        EXPECT_EQ(store->getInt("level", 1), 5);
        EXPECT_EQ(store->getString("name", ""), "player");
        store->setInt("level", 6);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("set aside"), std::string::npos) << log;

    fs::path aside;
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().starts_with(std::string(SettingsStore::kFileName) +
                                                         ".foreign-"))
            aside = entry.path();
    ASSERT_FALSE(aside.empty()) << "the other user's file was not set aside";
    EXPECT_EQ(readFile(aside), before);
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, me);
    auto reopened = SettingsStore::open(dir_);
    EXPECT_EQ(reopened->getInt("level", 1), 6);
    EXPECT_EQ(reopened->getString("name", ""), "player");
    EXPECT_TRUE(reopened->getBool("member", false));
}

}  // namespace
}  // namespace storetest
