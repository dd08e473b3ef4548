#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/CredentialStore.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/GamePlay.h"

namespace yomika::test {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// An older version kept the Twitter credentials in the settings. The launch removes them from
// there, their bytes in the file included, and names each key once in the log (never its
// value). A credential the credential store lacks moves there, so the player stays linked; one
// it already holds is kept. The next launch finds nothing to remove.
TEST(SecretsInSettings, CredentialsAnOlderVersionKeptInTheSettingsAreRemovedAtLaunch) {
    GamePlay game;
    ASSERT_EQ(game.play("run 8\n"), 0);  // a member from now on
    {
        auto settings = engine::SettingsStore::open(game.dataDir());
        settings->setString("twitterToken", "old-token-in-settings");
        settings->setString("twitterTokenSecret", "old-secret-in-settings");
        engine::CredentialStore::open(game.dataDir())->set("twitterToken", "kept-token");
    }

    testing::internal::CaptureStderr();
    ASSERT_EQ(game.play("dump state\n"), 0);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(log, "\"twitterToken\""), 1) << log;
    EXPECT_EQ(occurrences(log, "\"twitterTokenSecret\""), 1) << log;
    EXPECT_EQ(log.find("old-"), std::string::npos) << log;
    EXPECT_EQ(log.find("kept-token"), std::string::npos) << log;
    EXPECT_EQ(game.last("state")["twitterToken"].string, "present");
    EXPECT_EQ(game.last("state")["twitterTokenSecret"].string, "present");
    EXPECT_EQ(game.last("state")["level"].number, 1);

    const fs::path file = game.dataDir() / engine::SettingsStore::kFileName;
    const std::string bytes = bytesOf(file) + bytesOf(file.string() + "-wal");
    EXPECT_EQ(bytes.find("old-token-in-settings"), std::string::npos);
    EXPECT_EQ(bytes.find("old-secret-in-settings"), std::string::npos);
    {
        auto settings = engine::SettingsStore::open(game.dataDir());
        EXPECT_FALSE(settings->has("twitterToken"));
        EXPECT_FALSE(settings->has("twitterTokenSecret"));
        EXPECT_TRUE(settings->getBool("member", false));
        auto credentials = engine::CredentialStore::open(game.dataDir());
        EXPECT_EQ(credentials->get("twitterToken"), "kept-token");
        EXPECT_EQ(credentials->get("twitterTokenSecret"), "old-secret-in-settings");
    }

    testing::internal::CaptureStderr();
    ASSERT_EQ(game.play("dump state\n"), 0);
    log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("twitterToken"), std::string::npos) << log;
}

// A credential row whose check value no longer matches never reaches memory: it is not trusted
// enough to move to the credential store, but its bytes leave the file all the same.
TEST(SecretsInSettings, ACredentialRowThatFailsItsCheckIsRemovedFromTheFileToo) {
    GamePlay game;
    ASSERT_EQ(game.play("run 8\n"), 0);
    engine::SettingsStore::open(game.dataDir())
        ->setString("twitterTokenSecret", "spoilt-secret-in-settings");
    const fs::path file = game.dataDir() / engine::SettingsStore::kFileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE settings SET checksum = checksum + 1 "
                           "WHERE key = 'twitterTokenSecret'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    testing::internal::CaptureStderr();
    ASSERT_EQ(game.play("dump state\n"), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("spoilt-"), std::string::npos) << log;
    EXPECT_EQ(game.last("state")["twitterTokenSecret"].string, "absent");
    const std::string bytes = bytesOf(file) + bytesOf(file.string() + "-wal");
    EXPECT_EQ(bytes.find("spoilt-secret-in-settings"), std::string::npos);
}

}  // namespace
}  // namespace yomika::test
