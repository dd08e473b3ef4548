#include <sys/stat.h>

#include <algorithm>

#include "engine/store/CredentialStore.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

using engine::CredentialStore;

class CredentialStoreTest : public StoreTest {
protected:
    fs::path file() const { return dir_ / CredentialStore::kFileName; }
};

TEST_F(CredentialStoreTest, ValuesSurviveReopeningInAFileOfMode0600) {
    // A permissive umask must not loosen the file.
    const mode_t old = ::umask(0);
    const std::string odd("tab\there\nnewline\\back\x01\x7f\0nul ヨミカ", 37);
    {
        auto store = CredentialStore::open(dir_);
        ASSERT_TRUE(store->isPersistent());
        store->set("twitterToken", "1234-abcd");
        store->set("twitterTokenSecret", odd);
        store->set("other", "x");
        store->erase("other");
    }
    ::umask(old);
    EXPECT_EQ(mode(file()), 0600u);
    EXPECT_EQ(mode(dir_), 0700u);
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
    auto store = CredentialStore::open(dir_);
    EXPECT_EQ(store->get("twitterToken"), "1234-abcd");
    EXPECT_EQ(store->get("twitterTokenSecret"), odd);
    EXPECT_FALSE(store->has("other"));
    EXPECT_EQ(store->get("missing"), std::nullopt);
}

TEST_F(CredentialStoreTest, AFileReadableByOthersIsTightened) {
    {
        auto store = CredentialStore::open(dir_);
        store->set("twitterToken", "t");
    }
    ::chmod(file().c_str(), 0644);
    testing::internal::CaptureStderr();
    auto store = CredentialStore::open(dir_);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mode(file()), 0600u);
    EXPECT_EQ(store->get("twitterToken"), "t");
    EXPECT_EQ(log.find("\tt"), std::string::npos);
}

TEST_F(CredentialStoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const char* cases[] = {"not our header\n", "yomika-credentials 1\nno tab here\n",
                           "yomika-credentials 1\nkey\tbad\\q\n", "yomika-credentials 1\nk\tv"};
    for (const char* contents : cases) {
        SCOPED_TRACE(contents);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeFile(file(), contents);
        ::chmod(file().c_str(), 0600);
        testing::internal::CaptureStderr();
        auto store = CredentialStore::open(dir_);
        const std::string log = testing::internal::GetCapturedStderr();
        const fs::path aside = dir_ / ("credentials.corrupt-" + std::to_string(kNow));
        EXPECT_EQ(readFile(aside), contents);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_TRUE(store->isPersistent());
        EXPECT_FALSE(store->has("k"));
        store->set("k", "v");
        EXPECT_EQ(CredentialStore::open(dir_)->get("k"), "v");
    }
}

TEST_F(CredentialStoreTest, AnUnwritableDataDirectoryGivesAStoreInMemory) {
    testing::internal::CaptureStderr();
    auto store = CredentialStore::open(unwritableDir());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->isPersistent());
    store->set("twitterToken", "secret-value");
    EXPECT_EQ(store->get("twitterToken"), "secret-value");
    EXPECT_NE(log.find("memory"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_F(CredentialStoreTest, AFailedSaveLogsOnceAndNeverTheValue) {
    auto store = CredentialStore::open(dir_);
    // The folder disappears under the store; a folder of that name cannot be replaced.
    fs::remove_all(dir_);
    testing::internal::CaptureStderr();
    store->set("twitterToken", "secret-value-1");
    store->set("twitterTokenSecret", "secret-value-2");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(log.find("secret-value"), std::string::npos) << log;
    EXPECT_EQ(store->get("twitterTokenSecret"), "secret-value-2");
}

TEST_F(CredentialStoreTest, TheMemoryStoreKeepsValuesForItsLifetime) {
    auto store = CredentialStore::inMemory();
    EXPECT_FALSE(store->isPersistent());
    store->set("a", "1");
    store->set("a", "2");
    EXPECT_EQ(store->get("a"), "2");
    store->erase("a");
    EXPECT_FALSE(store->has("a"));
}

}  // namespace
}  // namespace storetest
