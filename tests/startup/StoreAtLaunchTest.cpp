// A launch on a saved game whose settings cannot be opened (a full disk, a file held by
// another program, a disk that answers nothing) is still a returning player's launch: never a
// new game written over the save, never the first-launch "none" over the Twitter link.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "harness/Harness.h"
#include "tests/support/BuiltResources.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/FileLockedElsewhere.h"
#include "tests/support/GamePlay.h"
#include "tests/support/JsonLines.h"

namespace yomika::test {
namespace {

using Fault = FaultyDisk::Fault;

constexpr const char* kSavedGame =
    "run 8\n"  // a member from now on
    "set level 5\n"
    "set twitterTokenAble true\n"
    "set twitterToken \"token\"\n"
    "set twitterTokenSecret \"secret\"\n";

std::string runningLayer(const Json& scene) {
    const auto& children = scene["children"].array;
    return children.empty() ? "" : children.front()["class"].string;
}

void expectTheSavedGame(const Json& state) {
    EXPECT_TRUE(state["member"].boolean);
    EXPECT_EQ(state["level"].number, 5);
    EXPECT_TRUE(state["twitterTokenAble"].boolean);
    EXPECT_EQ(state["twitterToken"].string, "present");
    EXPECT_EQ(state["twitterTokenSecret"].string, "present");
}

TEST(StoreAtLaunch, ASaveThatCannotBeOpenedIsPlayedOnAndNeverOverwritten) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>(GamePlay&)> refuse;
    };
    FaultyDisk disk;
    const Case cases[] = {
        {"a full disk",
         [&](GamePlay&) {
             disk.inject(Fault::diskFull);
             return std::shared_ptr<void>(nullptr, [&](void*) { disk.heal(); });
         }},
        {"a lock held elsewhere",
         [](GamePlay& game) {
             return std::make_shared<FileLockedElsewhere>(game.dataDir() /
                                                          engine::SettingsStore::kFileName);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamePlay game;
        ASSERT_EQ(game.play(kSavedGame), 0);
        {
            const auto refused = c.refuse(game);
            testing::internal::CaptureStderr();
            ASSERT_EQ(game.play("run 3\ndump scene\ndump state\nset level 6\n"), 0);
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(runningLayer(game.last("scene")), "MainGameScene");
            expectTheSavedGame(game.last("state"));
        }
        // The file never opened in that launch, so its changes are gone; the save is whole.
        ASSERT_EQ(game.play("dump state\n"), 0);
        expectTheSavedGame(game.last("state"));
    }
}

// A script handed over in parts, with something done before each part is read: the harness
// carries out each line as it arrives.
class ScriptInParts : public std::streambuf {
public:
    struct Part {
        std::function<void()> before;
        std::string lines;
    };
    explicit ScriptInParts(std::vector<Part> parts) : parts_(std::move(parts)) {}

protected:
    int_type underflow() override {
        if (next_ == parts_.size()) return traits_type::eof();
        Part& part = parts_[next_++];
        if (part.before) part.before();
        setg(part.lines.data(), part.lines.data(), part.lines.data() + part.lines.size());
        return part.lines.empty() ? underflow() : traits_type::to_int_type(part.lines[0]);
    }

private:
    std::vector<Part> parts_;
    std::size_t next_ = 0;
};

// Nothing of the save can be read at launch: the logo stays with a notice instead of a new
// game, and once the disk answers again the returning player's launch goes on.
TEST(StoreAtLaunch, ASaveThatCannotBeReadHoldsTheLaunchWithANoticeUntilItCan) {
    GamePlay game;
    ASSERT_EQ(game.play(kSavedGame), 0);
    FaultyDisk disk;
    disk.inject(Fault::deadDisk);
    ScriptInParts parts({
        {nullptr, "run 3\ndump scene\n"},
        {[&] { disk.heal(); }, "run 4\ndump scene\ndump state\n"},
    });
    std::istream script(&parts);
    harness::HarnessOptions options;
    options.dataDir = game.dataDir();
    options.clock = GamePlay::kStart;
    options.builtResources = builtResourceDir();
    std::ostringstream out;
    testing::internal::CaptureStderr();
    ASSERT_EQ(harness::runHarness(options, script, out), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    std::vector<Json> lines;
    parseJsonLines(out.str(), lines);
    ASSERT_EQ(lines.size(), 3u) << out.str();

    const Json& waiting = lines[0]["scene"];
    EXPECT_EQ(runningLayer(waiting), "SplashScene");
    const Json* notice = findNode(waiting, "Label");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE((*notice)["text"].string.find("セーブデータを読み込めません"), std::string::npos);
    EXPECT_EQ(runningLayer(lines[1]["scene"]), "MainGameScene");
    expectTheSavedGame(lines[2]["state"]);
    EXPECT_NE(log.find("cannot be read"), std::string::npos) << log;
}

}  // namespace
}  // namespace yomika::test
