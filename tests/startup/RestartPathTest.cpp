#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backend/headless/NullRenderer.h"
#include "backend/headless/RecordingAudioDevice.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "game/GameEntry.h"
#include "game/Host.h"
#include "game/HostCallbacks.h"
#include "game/host/RecordingHost.h"
#include "game/scenes/Splash2Scene.h"
#include "tests/harness/Json.h"
#include "tests/support/ScriptConsole.h"
#include "tests/support/TempFolder.h"

namespace yomika::test {
namespace {

using harness::test::Json;

constexpr std::int32_t kStart = 1'700'000'000;

// The real game launched in this process on the built resources, driven by the harness's
// script runner, with the director at hand for what no script can reach yet (the restart
// screen is opened by the settings menu).
class Launch {
public:
    explicit Launch(engine::Size window = {540, 960})
        : audio_([this] { return gameTime(); }), host_([this] { return gameTime(); }) {
        installHost(&host_);
        engine::Runtime::Options options;
        options.windowSize = window;
        options.dataDir = data_.path();
        options.builtResources = std::filesystem::path(YOMIKA_BINARY_DIR) / "resources";
        options.renderer = &renderer_;
        options.audio = &audio_;
        options.clock = &clock_;
        runtime_ = std::make_unique<engine::Runtime>(options);
        application_ = createGameApplication();
        launched_ = application_->applicationDidFinishLaunching();
        console_ = std::make_unique<ScriptConsole>(*runtime_, *application_, clock_, audio_, host_,
                                                   renderer_, false);
    }
    ~Launch() {
        console_.reset();
        runtime_.reset();
        application_.reset();
        hostCallbacks().setFinishGame({});
        hostCallbacks().setTwitterTokenSave({});
        installHost(nullptr);
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    [[nodiscard]] bool launched() const { return launched_; }
    engine::Director& director() { return runtime_->director(); }
    [[nodiscard]] std::int32_t now() const { return clock_.now(); }

    // Runs script lines; gives what they printed.
    std::vector<Json> play(const std::string& script) { return console_->play(script); }
    Json state() { return play("dump state\n").at(0)["state"]; }
    // The class of the running screen's own layer.
    std::string screen() {
        const Json scene = play("dump scene\n").at(0)["scene"];
        return scene["children"].array.empty() ? "" : scene["children"][0]["class"].string;
    }

private:
    double gameTime() const { return runtime_ ? runtime_->director().gameTime() : 0.0; }

    TempFolder data_{"yomika-launch"};
    engine::VirtualClock clock_{kStart};
    engine::RecordingAudioDevice audio_;
    RecordingHost host_;
    engine::NullRenderer renderer_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::Application> application_;
    bool launched_ = false;
    std::unique_ptr<ScriptConsole> console_;
};

int intOf(const Json& state, const char* key) {
    return static_cast<int>(state[key].number);
}

TEST(Launch, TheApplicationScalesTheArtToTheWindowWidthAndRunsAt60Frames) {
    struct Case {
        engine::Size window;
        float factor;
    };
    for (const Case& c : {Case{{540, 960}, 640.0f / 540.0f}, Case{{640, 1136}, 1.0f},
                          Case{{720, 1280}, 640.0f / 720.0f}}) {
        Launch game(c.window);
        ASSERT_TRUE(game.launched());
        EXPECT_FLOAT_EQ(game.director().contentScaleFactor(), c.factor) << c.window.width;
        EXPECT_DOUBLE_EQ(game.director().frameInterval(), 1.0 / 60.0);
        EXPECT_FALSE(game.director().displaysStats());
        EXPECT_EQ(game.screen(), "SplashScene");
    }
}

TEST(RestartPath, StartsANewGameThatSkipsTheOpeningWithAFullGauge) {
    Launch game;
    game.play("run 8\n");  // a first launch, into the room with the opening story running
    ASSERT_EQ(game.screen(), "MainGameScene");
    ASSERT_TRUE(game.state()["member"].boolean);
    game.play(
        "set level 9\nset exe 40\nset letter3 true\nset curse4 true\nset ending3clearFlag true\n"
        "set curse5TimeCnt 777\nset twitterTokenAble true\nset twitterToken \"tok\"\n"
        "set twitterTokenSecret \"sec\"\nset eventOutBreakTime 300\nclock +5000\n");
    const std::int32_t resetAt = game.now();

    // The settings menu pushes the restart screen at once over the room.
    const std::size_t scenesBefore = game.director().sceneCount();
    game.director().pushScene(Splash2Scene::scene());
    const Json reset = game.state();
    game.play("run 0.1\n");
    EXPECT_EQ(game.screen(), "Splash2Scene");
    EXPECT_EQ(game.director().sceneCount(), scenesBefore + 1);  // the room stays beneath

    // Every key back to its first-launch value, except those the restart screen sets (the
    // player is a member, the gauge full and stored so, no tutorial to come) and the time
    // letter 5 was read.
    EXPECT_TRUE(reset["member"].boolean);
    EXPECT_EQ(intOf(reset, "lastDollGaugeMaxTime"), resetAt);
    EXPECT_EQ(intOf(reset, "startTime"), resetAt);
    EXPECT_EQ(intOf(reset, "lastLoginTime"), resetAt);
    EXPECT_EQ(intOf(reset, "snsTimeCheck"), resetAt - 86400);
    EXPECT_EQ(intOf(reset, "curse5TimeCnt"), 777);
    for (const auto& [key, value] : {std::pair{"level", 1},
                                     {"exe", 0},
                                     {"exeContent", 0},
                                     {"dollGauge", 100},
                                     {"dollState", 0},
                                     {"pastDay", 1},
                                     {"lastBlackCretureCount", 24},
                                     {"eventOutBreakTime", 100},
                                     {"curse7TimeCnt", 0}}) {
        EXPECT_EQ(intOf(reset, key), value) << key;
    }
    for (const char* key : {"letter3", "curse4", "ending3clearFlag", "twitterTokenAble"})
        EXPECT_FALSE(reset[key].boolean) << key;
    EXPECT_FALSE(reset["tutorialFlag"].boolean);
    EXPECT_EQ(reset["twitterToken"].string, "absent");
    EXPECT_EQ(reset["twitterTokenSecret"].string, "absent");

    // Going away on the restart screen stores the time and the screen carries on counting
    // its frames only.
    game.play("run 1.9\naway 600\n");
    EXPECT_EQ(intOf(game.state(), "lastLoginTime"), resetAt + 2);
    game.play("run 1.9\n");  // 3.9 s of frames on the restart screen
    EXPECT_EQ(game.screen(), "Splash2Scene");
    game.play("run 0.2\n");
    EXPECT_EQ(game.screen(), "MainGameScene");

    // A member already: the room opens without the opening story. The ten minutes away on
    // the restart screen were more than the first wait, so the doll wants again at once.
    game.play("run 3\n");
    const Json after = game.state();
    const Json room = game.play("dump game\n").at(0)["game"];
    EXPECT_TRUE(after["member"].boolean);
    EXPECT_TRUE(room["isMember"].boolean);
    EXPECT_FALSE(room["openingPending"].boolean);
    EXPECT_NE(intOf(after, "dollState"), 0);
    EXPECT_EQ(intOf(after, "level"), 1);
}

TEST(RestartPath, StopsTheMusicAsItOpens) {
    Launch game;
    game.play("run 8\ndump audio\n");
    game.director().pushScene(Splash2Scene::scene());
    const std::vector<Json> calls = game.play("dump audio\n").at(0)["audio"].array;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front()["op"].string, "stopMusic");
}

}  // namespace
}  // namespace yomika::test
