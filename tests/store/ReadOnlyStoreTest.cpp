#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "engine/store/SettingsStore.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/InChild.h"

namespace storetest {
namespace {

using engine::SettingsStore;

constexpr uid_t kNobody = 65534;

std::map<std::string, std::string> everything(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = StoreTest::readFile(entry.path());
    return files;
}

// A save that may be read but not written (another user's, read-only permissions) is not
// damage: the game shows it as saved and runs on with it in memory, says so once, and leaves
// the files as they are. Root may write anything, so as root the store is opened by a child
// that has become another user; otherwise the permissions are taken away.
TEST_F(StoreTest, ASaveThatMayNotBeWrittenIsShownAsSavedAndLeftAlone) {
    const bool root = ::geteuid() == 0;
    const fs::path file = dir_ / SettingsStore::kFileName;
    for (const bool readOnlyFolder : {true, false}) {
        SCOPED_TRACE(readOnlyFolder ? "a read-only folder" : "another user's file");
        fs::remove_all(dir_);
        SettingsStore::open(dir_)->setString("name", "player");
        // The last write still in the journal, as a game that did not close leaves it.
        if (const pid_t writer = ::fork(); writer == 0) {
            auto store = SettingsStore::open(dir_);
            store->setInt("level", 8);
            ::_exit(0);
        } else {
            ::waitpid(writer, nullptr, 0);
        }
        ASSERT_TRUE(fs::exists(file.string() + "-wal"));
        if (root) {
            fs::permissions(root_, fs::perms(0755));
            fs::permissions(dir_, fs::perms(readOnlyFolder ? 0755 : 0777));
            for (const auto& entry : fs::directory_iterator(dir_))
                fs::permissions(entry.path(), fs::perms(0644));
        } else if (readOnlyFolder) {
            fs::permissions(dir_, fs::perms(0555));
        } else {
            fs::permissions(file, fs::perms(0444));
        }
        const auto before = everything(dir_);
        const yomika::test::ChildRun run = yomika::test::runInChild([&] {
            if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return 10;
            auto store = SettingsStore::open(dir_);
            int wrong = 0;
            if (store->isPersistent()) wrong |= 1;
            if (store->getInt("level", 0) != 8 || store->getString("name", "") != "player")
                wrong |= 2;
            store->setInt("level", 9);
            if (store->getInt("level", 0) != 9) wrong |= 4;
            return wrong;
        });
        const std::string& said = run.errors;
        EXPECT_EQ(run.status, 0) << "1: on disk, 2: progress not shown, 4: no memory\n" << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("cannot be written"), std::string::npos) << said;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        EXPECT_TRUE(everything(dir_) == before) << "the saved files were changed";
        fs::permissions(file, fs::perms(0644));
    }
}

}  // namespace
}  // namespace storetest
