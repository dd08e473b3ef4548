#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "tests/harness/HarnessFixture.h"
#include "tests/support/FaultyDisk.h"

namespace yomika::harness::test {
namespace {

using yomika::test::FaultyDisk;

// The faulty disk is in place before the fixture's runtime opens its stores.
struct WithFaultyDisk {
    FaultyDisk disk;
};

class SaveRetryTest : public WithFaultyDisk, public HarnessFixture {};

// A value the disk refused reaches it without any further write of the game's: after about a
// second of frames, or at once on going to the background, where no frame runs.
TEST_F(SaveRetryTest, TheFrameLoopSavesWhatTheDiskRefused) {
    const struct {
        const char* name;
        const char* script;
        int level;
    } cases[] = {{"a second of frames", "run 1.1\n", 11}, {"the background", "background\n", 12}};
    engine::SettingsStore& settings = runtime_->settings();
    ASSERT_TRUE(settings.isPersistent());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        disk.inject(FaultyDisk::Fault::writeFails);
        testing::internal::CaptureStderr();
        ASSERT_EQ(run("set level " + std::to_string(c.level) + "\n"), 0);
        EXPECT_TRUE(settings.isPending("level"));
        disk.heal();
        ASSERT_EQ(run(c.script), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(settings.hasPending());
        EXPECT_EQ(engine::SettingsStore::open(data_.path())->getInt("level", 0), c.level);
    }
}

}  // namespace
}  // namespace yomika::harness::test
