/*
 * Checks how the data folder is chosen and then created. Environment variables are replaced for
 * the length of one case and put back, so cases do not affect each other or later tests. The
 * folder tests work with paths from the fixture and look at modes and error texts.
 */
#include "engine/store/DataDirectory.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied at once, because the setenv below may make the pointer from getenv stale.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable, while "" sets it to an empty one; the table below
        // uses both.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

using DataDirectoryTest = StoreTest;

TEST_F(DataDirectoryTest, ResolvesTheExplicitFolderThenXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* explicitDir;
        const char* appName;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME is passed over for HOME, so "relative/data" with
    // "/home/p" gives "/home/p/.local/share/yomika".
    const Case cases[] = {
        {"/x/data", "/home/p", "/chosen", "yomika", "/chosen"},
        {"/x/data", "/home/p", nullptr, "yomika", "/x/data/yomika"},
        {nullptr, "/home/p", nullptr, "yomika", "/home/p/.local/share/yomika"},
        {"", "/home/p", nullptr, "yomika", "/home/p/.local/share/yomika"},
        {"relative/data", "/home/p", nullptr, "yomika", "/home/p/.local/share/yomika"},
        {"/x/data", "/home/p", nullptr, "other", "/x/data/other"},
        // With no name there is no default folder to choose.
        {"/x/data", "/home/p", "/chosen", "", "/chosen"},
        {"/x/data", "/home/p", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::resolveDataDirectory(c.explicitDir ? c.explicitDir : "", c.appName),
                  fs::path(c.expected));
    }
}

TEST_F(DataDirectoryTest, CreatesMissingFoldersWithMode0700AndLeavesExistingOnes) {
    // Mode 0755 differs from the 0700 of created folders, so the check on root_ below would show a
    // changed mode.
    fs::permissions(root_, fs::perms(0755));
    const fs::path deep = root_ / "a" / "b" / "yomika";
    std::string error;
    ASSERT_TRUE(engine::prepareDataDirectory(deep, error)) << error;
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(mode(root_ / "a"), 0700u);
    EXPECT_EQ(mode(deep), 0700u);
    EXPECT_EQ(mode(root_), 0755u);
    EXPECT_TRUE(engine::prepareDataDirectory(deep, error));  // already there
}

TEST_F(DataDirectoryTest, RefusesAFolderThatCannotExist) {
    writeFile(root_ / "file", "");
    struct Case {
        fs::path dir;
        const char* why;
    };
    const Case cases[] = {
        {unwritableDir(), "cannot create"}, {root_ / "file", "not a folder"}, {"", "no HOME"}};
    for (const Case& c : cases) {
        std::string error;
        // An empty path, which resolveDataDirectory gives when it has no name to use, must be
        // refused here too.
        EXPECT_FALSE(engine::prepareDataDirectory(c.dir, error)) << c.dir;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace storetest
