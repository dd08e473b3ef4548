#include <gtest/gtest.h>

#include <string>

#include "tests/support/FaultyDisk.h"
#include "tests/support/GamePlay.h"

namespace yomika::test {
namespace {

// A value the disk refused once is what the next launch finds, as the dump showed it.
TEST(RefusedSave, AValueTheDiskRefusedOnceIsThereAtTheNextLaunch) {
    FaultyDisk disk;
    GamePlay game;
    ASSERT_EQ(game.play("run 8\n"), 0);  // a member from now on

    // The first write that holds the key, new to the file, fails; later ones go through.
    disk.inject(FaultyDisk::Fault::oneWriteOfText, "curse5TimeCnt");
    testing::internal::CaptureStderr();
    ASSERT_EQ(game.play("set curse5TimeCnt 1700000123\ndump state\nrun 2\n"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(disk.refused(), 1);
    EXPECT_EQ(game.last("state")["curse5TimeCnt"].number, 1700000123);

    ASSERT_EQ(game.play("dump state\n"), 0);
    const Json& state = game.last("state");
    ASSERT_TRUE(state.has("curse5TimeCnt"));
    EXPECT_EQ(state["curse5TimeCnt"].number, 1700000123);
}

}  // namespace
}  // namespace yomika::test
