#include "engine/store/CommitListener.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/SettingsStore.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/FaultyDisk.h"

namespace storetest {
namespace {

using engine::CredentialStore;
using engine::SettingsStore;
using yomika::test::FaultyDisk;

// A platform that copies the data folder somewhere lasting (the browser's IndexedDB) copies it
// when the stores say a write is durable: once per commit the disk took, never for a write it
// refused (which would leave the copy claiming what the file does not hold).
class CommitListenerTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::setStoreCommitListener([this] { ++heard_; });
    }
    void TearDown() override {
        engine::setStoreCommitListener({});
        StoreTest::TearDown();
    }

    int heard_ = 0;
    FaultyDisk disk_;
};

TEST_F(CommitListenerTest, EachCommitTheDiskTookIsHeardOnce) {
    auto store = SettingsStore::open(dir_);
    ASSERT_TRUE(store->isPersistent());
    const int atOpen = heard_;
    store->setInt("level", 5);
    EXPECT_EQ(heard_, atOpen + 1);
    store->writeTogether([&] {
        store->setInt("dollState", 2);
        store->setBool("member", true);
    });
    EXPECT_EQ(heard_, atOpen + 2) << "writes together are one commit";

    disk_.inject(FaultyDisk::Fault::diskFull);
    testing::internal::CaptureStderr();
    store->setInt("level", 6);
    EXPECT_FALSE(store->retryPending());
    EXPECT_EQ(heard_, atOpen + 2) << "a refused write is not durable";
    disk_.heal();
    EXPECT_TRUE(store->retryPending());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(heard_, atOpen + 3) << "the retry that saved it is";

    auto credentials = CredentialStore::open(dir_);
    const int before = heard_;
    credentials->set("twitterToken", "t");
    EXPECT_EQ(heard_, before + 1);
}

TEST_F(CommitListenerTest, AStoreInMemoryCommitsNothing) {
    auto store = SettingsStore::inMemory();
    store->setInt("level", 5);
    EXPECT_EQ(heard_, 0);
}

}  // namespace
}  // namespace storetest
