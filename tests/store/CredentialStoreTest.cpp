#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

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

// Runs `work` in a child process and gives its exit status, or nothing when it was still
// running at the deadline (it is then killed): an open that blocks fails instead of hanging.
std::optional<int> exitStatusWithin(std::chrono::seconds deadline,
                                    const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(work());
    if (child < 0) return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

// Something other than a regular file where the credential file belongs: the launch goes on
// at once with an empty store that saves, the thing is moved aside (a symbolic link itself,
// never what it points to), and one line is logged.
TEST_F(CredentialStoreTest, ANonRegularFileIsMovedAsideWithoutBlocking) {
    const std::string elsewhere = "yomika-credentials 1\nk\tfrom-elsewhere\n";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type asideType;
        const char* reason;  // in the log line
    };
    const Case cases[] = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         fs::file_type::fifo, "not a regular file"},
        {"folder",
         [](const fs::path& p) {
             fs::create_directory(p);
             writeFile(p / "inside", "x");
         },
         fs::file_type::directory, "not a regular file"},
        {"link to a fifo elsewhere",
         [this](const fs::path& p) {
             ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
             fs::create_symlink(root_ / "fifo", p);
         },
         fs::file_type::symlink, "a symbolic link"},
        {"link to a credential file elsewhere",
         [&](const fs::path& p) {
             writeFile(root_ / "other", elsewhere);
             fs::create_symlink(root_ / "other", p);
         },
         fs::file_type::symlink, "a symbolic link"},
        {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         fs::file_type::symlink, "a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_);
        fs::create_directories(dir_);
        c.make(file());
        testing::internal::CaptureStderr();
        const std::optional<int> status = exitStatusWithin(std::chrono::seconds(10), [this] {
            auto store = CredentialStore::open(dir_);
            if (!store->isPersistent()) return 1;
            if (store->has("k")) return 2;
            store->set("k", "secret-value");
            return 0;
        });
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(status) << "the open did not finish";
        EXPECT_EQ(*status, 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(log.find("secret-value"), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        const fs::path aside = dir_ / ("credentials.corrupt-" + std::to_string(kNow));
        EXPECT_EQ(fs::symlink_status(aside).type(), c.asideType);
        EXPECT_EQ(CredentialStore::open(dir_)->get("k"), "secret-value");
        EXPECT_EQ(mode(file()), 0600u);
        if (fs::exists(root_ / "other")) {
            EXPECT_EQ(readFile(root_ / "other"), elsewhere);
        }
    }
}

// Whatever a save cut short left behind does not stop later saves: a folder where the
// temporary file used to go is left alone, leftover temporary files (which may hold
// credentials) are removed when the store opens.
TEST_F(CredentialStoreTest, LeftoverTemporariesNeverStopASave) {
    fs::create_directories(dir_ / "credentials.tmp");
    writeFile(dir_ / "credentials.tmp" / "inside", "x");
    ASSERT_EQ(::mkfifo((dir_ / "credentials.tmp-fifo").c_str(), 0600), 0);
    writeFile(dir_ / "credentials.tmp-Ab12Cd", "yomika-credentials 1\nold\tsecret\n");
    testing::internal::CaptureStderr();
    {
        auto store = CredentialStore::open(dir_);
        store->set("k", "v1");
        store->set("k", "v2");
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "");
    EXPECT_EQ(CredentialStore::open(dir_)->get("k"), "v2");
    EXPECT_FALSE(fs::exists(dir_ / "credentials.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::is_directory(dir_ / "credentials.tmp"));
    EXPECT_TRUE(fs::exists(dir_ / "credentials.tmp" / "inside"));
    EXPECT_TRUE(fs::is_fifo(dir_ / "credentials.tmp-fifo"));
    // Only the file itself, the folder and the fifo are left: no temporary file stays.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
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

// A save the disk refused is written by a retry once the disk takes it again; the log has one
// line for each turn and never a value.
TEST_F(CredentialStoreTest, AFailedSaveLogsOnceNeverTheValueAndARetryWritesIt) {
    auto store = CredentialStore::open(dir_);
    // The folder disappears under the store.
    fs::remove_all(dir_);
    testing::internal::CaptureStderr();
    store->set("twitterToken", "secret-value-1");
    store->set("twitterTokenSecret", "secret-value-2");
    EXPECT_FALSE(store->retryPending());
    EXPECT_EQ(store->get("twitterTokenSecret"), "secret-value-2");
    fs::create_directories(dir_);
    EXPECT_TRUE(store->retryPending());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_EQ(log.find("secret-value"), std::string::npos) << log;
    auto reopened = CredentialStore::open(dir_);
    EXPECT_EQ(reopened->get("twitterToken"), "secret-value-1");
    EXPECT_EQ(reopened->get("twitterTokenSecret"), "secret-value-2");
    EXPECT_EQ(mode(file()), 0600u);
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
