/*
 * Tests how a Runtime is set up and taken down. The folder tests call the static resourceFolders
 * with hand-made options and a controlled environment variable, and compare the resulting search
 * list. The lifetime tests build a real Runtime over a temporary folder and silent or virtual
 * devices, then look at the global services during and after its life. Block scopes matter here:
 * they decide when an environment variable is restored and when a Runtime is destroyed.
 */
#include "engine/app/Runtime.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "backend/headless/NullRenderer.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"
#include "engine/scene/Director.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"
#include "game/GameEntry.h"
#include "tests/harness/HarnessFixture.h"

namespace yomika::harness::test {
namespace {

// Sets an environment variable for one test.
class ScopedEnvironment {
public:
    // The old value is copied into a string because a later setenv or unsetenv may invalidate the
    // pointer getenv returned. A null value removes the variable for the test.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was unset before is unset again rather than left empty, since getenv tells
    // the two apart.
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Kept as a pointer, not copied, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Runtime, ResourceFoldersInTheirOrder) {
    // These options carry the game's own names, from which the variable YOMIKA_RESOURCES and the
    // share/yomika folder follow; the default options further down lack them.
    engine::Runtime::Options options = gameRuntimeOptions();
    options.resourceOverride = "/override";
    options.builtResources = "/build/resources";
    options.executable = "/opt/yomika/bin/yomika";
    {
        // The block ends this setting before the next one starts, so the two do not nest.
        ScopedEnvironment environment("YOMIKA_RESOURCES", "/from/environment");
        EXPECT_EQ(engine::Runtime::resourceFolders(options),
                  (std::vector<std::filesystem::path>{"/override", "/from/environment",
                                                      "/opt/yomika/bin/../share/yomika/resources",
                                                      "/build/resources"}));
    }
    // With the variable unset and the override and build folder empty, the folder beside the
    // executable remains. Empty entries must drop out rather than appear as empty paths.
    ScopedEnvironment environment("YOMIKA_RESOURCES", nullptr);
    options.resourceOverride.clear();
    options.builtResources.clear();
    EXPECT_EQ(engine::Runtime::resourceFolders(options),
              (std::vector<std::filesystem::path>{"/opt/yomika/bin/../share/yomika/resources"}));

    // The engine knows no application of its own: without a name and a variable only the
    // folders given are searched.
    ScopedEnvironment named("YOMIKA_RESOURCES", "/from/environment");
    // Default options: the variable is set at this point, yet neither it nor a share folder may
    // show up in the list.
    engine::Runtime::Options anonymous;
    anonymous.builtResources = "/build/resources";
    anonymous.executable = "/opt/yomika/bin/yomika";
    EXPECT_EQ(engine::Runtime::resourceFolders(anonymous),
              (std::vector<std::filesystem::path>{"/build/resources"}));
}

// Once installed, the game looks only at what was installed with it: the build tree it was made
// in may still exist on the machine, and must not quietly supply a file the installation lacks.
TEST(Runtime, AnInstalledProgramLeavesTheBuildTreeAlone) {
    TempFolder prefix;
    const std::filesystem::path installed = prefix.path() / "share" / "yomika" / "resources";
    // The folder is created for real, because its presence on disk is what makes the build folder
    // drop out of the list. The test above names an install path without creating it and expects
    // both.
    std::filesystem::create_directories(installed);
    std::filesystem::create_directories(prefix.path() / "bin");
    ScopedEnvironment environment("YOMIKA_RESOURCES", nullptr);
    engine::Runtime::Options options = gameRuntimeOptions();
    options.builtResources = "/build/resources";
    options.executable = prefix.path() / "bin" / "yomika";
    // Paths compare by their spelling, so the expected one keeps the bin/.. step instead of the
    // shorter path in `installed`.
    EXPECT_EQ(engine::Runtime::resourceFolders(options),
              (std::vector<std::filesystem::path>{prefix.path() / "bin" / ".." / "share" /
                                                  "yomika" / "resources"}));

    // An explicit override still comes first, installed or not.
    options.resourceOverride = "/override";
    EXPECT_EQ(engine::Runtime::resourceFolders(options).front(), "/override");
}

TEST(Runtime, InstallsEveryServiceForItsLifetime) {
    // The folder, renderer, audio device and clock are declared before the Runtime, which is
    // handed pointers to them, so they outlive it.
    TempFolder data;
    engine::NullRenderer renderer;
    engine::SilentAudioDevice audio;
    engine::VirtualClock clock(5);
    engine::Runtime::Options options;
    options.dataDir = data.path();
    options.renderer = &renderer;
    options.audio = &audio;
    options.clock = &clock;
    {
        // The inner block destroys the Runtime midway, so the same test can see the services in
        // place and then gone.
        engine::Runtime runtime(options);
        const engine::Services& s = engine::services();
        EXPECT_EQ(s.settings, &runtime.settings());
        EXPECT_EQ(s.credentials, &runtime.credentials());
        EXPECT_EQ(s.events, &runtime.events());
        EXPECT_EQ(s.files, &runtime.files());
        EXPECT_EQ(s.clock, &clock);
        EXPECT_EQ(s.audio, &audio);
        EXPECT_EQ(engine::Director::current(), &runtime.director());
        EXPECT_EQ(engine::Runtime::current(), &runtime);
        EXPECT_EQ(runtime.director().renderer(), &renderer);
        EXPECT_EQ(runtime.dataDir(), data.path());
        EXPECT_TRUE(runtime.settings().isPersistent());
        runtime.settings().setInt("kept", 9);
        runtime.credentials().set("twitterToken", "t");
    }
    // The Runtime must clear what it installed; a pointer left here would dangle, as its stores no
    // longer exist.
    const engine::Services& s = engine::services();
    EXPECT_EQ(s.settings, nullptr);
    EXPECT_EQ(s.credentials, nullptr);
    EXPECT_EQ(s.events, nullptr);
    EXPECT_EQ(s.files, nullptr);
    EXPECT_EQ(s.clock, nullptr);
    EXPECT_EQ(s.audio, nullptr);
    EXPECT_EQ(engine::Director::current(), nullptr);
    EXPECT_EQ(engine::Runtime::current(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(data.path() / engine::SettingsStore::kFileName));
    // Opening the folder afresh reads from disk, not from the old store's memory. The default of 0
    // differs from 9, so a lost value would show.
    EXPECT_EQ(engine::SettingsStore::open(data.path())->getInt("kept", 0), 9);
}

TEST(Runtime, ADataDirectoryThatCannotBeWrittenKeepsTheGameInMemory) {
    // A file where the folder should be: even root cannot write there.
    TempFolder parent;
    const std::filesystem::path notAFolder = parent.path() / "file";
    std::ofstream(notAFolder) << "x";
    engine::SilentAudioDevice audio;
    engine::VirtualClock clock(5);
    engine::Runtime::Options options;
    // The parent of this path is a regular file, so the directory cannot be created.
    options.dataDir = notAFolder / "yomika";
    options.audio = &audio;
    options.clock = &clock;
    engine::Runtime runtime(options);
    EXPECT_FALSE(runtime.settings().isPersistent());
    EXPECT_FALSE(runtime.credentials().isPersistent());
    // Values still work for as long as this Runtime lives, even though the store reports that it
    // is not persistent.
    runtime.settings().setBool("member", true);
    EXPECT_TRUE(runtime.settings().getBool("member", false));
}

}  // namespace
}  // namespace yomika::harness::test
