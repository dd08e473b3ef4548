#include "engine/store/MoveAside.h"

#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

// A file set aside keeps its journal and index under the same new name, and nothing already
// there is replaced or deleted, even where an earlier move left only some of its names.
TEST_F(StoreTest, MovingAsideTakesTheCompanionsAlongAndNeverReplacesOrDeletes) {
    fs::create_directories(dir_);
    const fs::path file = dir_ / "db";
    writeFile(file, "database");
    writeFile(dir_ / "db-wal", "journal");
    writeFile(dir_ / "db-shm", "index");
    const std::string earlier = "db.corrupt-" + std::to_string(kNow);
    writeFile(dir_ / (earlier + "-wal"), "an earlier journal");

    std::string error;
    const auto aside = engine::moveAside(file, {"-wal", "-shm", "-journal"}, error);
    ASSERT_TRUE(aside) << error;
    EXPECT_EQ(*aside, dir_ / (earlier + ".2"));
    EXPECT_EQ(readFile(*aside), "database");
    EXPECT_EQ(readFile(aside->string() + "-wal"), "journal");
    EXPECT_EQ(readFile(aside->string() + "-shm"), "index");
    EXPECT_FALSE(fs::exists(aside->string() + "-journal"));
    EXPECT_EQ(readFile(dir_ / (earlier + "-wal")), "an earlier journal");
    for (const char* gone : {"db", "db-wal", "db-shm"})
        EXPECT_FALSE(fs::exists(dir_ / gone));
}

}  // namespace
}  // namespace storetest
