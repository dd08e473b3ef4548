// A data folder that cannot be written (a read-only mount) still holds the saved game: the
// launch shows it, changes live in memory, one log line says so, and the files stay as they
// were.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/GamePlay.h"
#include "tests/support/InChild.h"

namespace yomika::test {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> everything(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

// In a mount namespace of this process's own, `dir` mounted again over itself, read-only.
bool mountReadOnly(const fs::path& dir) {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// Where no mount can be made: the folder and its files handed to another user, the folder
// closed to writing, and this process that user (root writes anything; a user not its own
// folder's).
bool becomeAUserWhoCannotWrite(const fs::path& dir) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() != 0) {
        fs::permissions(dir, fs::perms(0500));
        return true;
    }
    for (const auto& entry : fs::directory_iterator(dir))
        if (::chown(entry.path().c_str(), kNobody, kNobody) != 0) return false;
    return ::chown(dir.c_str(), kNobody, kNobody) == 0 && ::chmod(dir.c_str(), 0555) == 0 &&
           ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

TEST(ReadOnlyFolder, TheSavedGameIsShownAndChangesStayInMemory) {
    GamePlay game;
    ASSERT_EQ(game.play("run 8\nset level 5\nset twitterTokenAble true\n"
                        "set twitterToken \"token\"\nset twitterTokenSecret \"secret\"\n"),
              0);
    const auto before = everything(game.dataDir());
    const ChildRun run = runInChild([&] {
        if (!mountReadOnly(game.dataDir()) && !becomeAUserWhoCannotWrite(game.dataDir())) return 10;
        if (game.play("run 3\ndump scene\ndump state\nset level 6\ndump state\n") != 0) return 11;
        const auto states = game.all("state");
        const Json& shown = *states.at(0);
        int wrong = 0;
        const auto& layers = game.last("scene")["children"].array;
        if (layers.empty() || layers.front()["class"].string != "MainGameScene") wrong |= 1;
        if (shown["level"].number != 5 || !shown["member"].boolean) wrong |= 2;
        if (shown["twitterToken"].string != "present") wrong |= 4;
        if ((*states.at(1))["level"].number != 6) wrong |= 8;
        return wrong;
    });
    const std::string& said = run.errors;
    fs::permissions(game.dataDir(), fs::perms::owner_all, fs::perm_options::add);
    ASSERT_NE(run.status, 10) << "the folder could not be made read-only";
    EXPECT_EQ(run.status, 0)
        << "1: not the room, 2: not the saved progress, 4: the link lost, 8: no memory\n"
        << said;
    int aboutSaving = 0;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
        aboutSaving += line.find("cannot be written") != std::string::npos ||
                       line.find("data directory") != std::string::npos;
    EXPECT_EQ(aboutSaving, 1) << said;
    EXPECT_TRUE(everything(game.dataDir()) == before) << "the saved files were changed";
}

}  // namespace
}  // namespace yomika::test
