/*
 * Builds a headless game inside the test process, reads its state back and takes it down again.
 * setUpGame() makes the folder, clock, audio device and host, startRuntime() makes the runtime
 * from them, and attachConsole() lays the script runner over them all, so they are called in that
 * order. The typed getters each run a fresh `dump game` through the console and check the JSON
 * type of the member they return.
 */
#include "tests/support/InProcessGameTest.h"

#include <unistd.h>

#include "engine/scene/Director.h"
#include "game/Host.h"
#include "game/main/MainGameScene.h"
#include "game/model/InitUserService.h"
#include "game/model/SavedKeys.h"

namespace yomika::test {

void InProcessGameTest::setUpGame(const std::string& prefix) {
    folder_ = std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder of the same name may be left from an earlier run
    // and would bring its saved data into this test.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "resources");
    std::filesystem::create_directories(folder_ / "data");
    clock_ = std::make_unique<engine::VirtualClock>(kStart);
    // The runtime does not exist yet, so the device and the host ask for the time through a
    // callback; gameTime() gives 0 until startRuntime() has run.
    audio_ = std::make_unique<engine::RecordingAudioDevice>([this] { return gameTime(); });
    host_ = std::make_unique<RecordingHost>([this] { return gameTime(); });
    // As a phone's host: the room's advertising is there to be seen. Tests of a host
    // without it say so.
    host_->setHasAdverts(true);
    installHost(host_.get());
}

void InProcessGameTest::TearDown() {
    // The console was built on a reference to the runtime, so it goes first.
    console_.reset();
    runtime_.reset();
    installHost(nullptr);
    std::filesystem::remove_all(folder_);
}

double InProcessGameTest::gameTime() const {
    return runtime_ ? runtime_->director().gameTime() : 0.0;
}

double InProcessGameTest::gameNumber(const std::string& name) {
    // Kept as a copy, because the dump it is taken from is a temporary that ends with this
    // statement.
    const Json member = dumpGame()[name];
    EXPECT_EQ(member.type, Json::Type::number) << name;
    return member.number;
}

bool InProcessGameTest::gameBool(const std::string& name) {
    const Json member = dumpGame()[name];
    EXPECT_EQ(member.type, Json::Type::boolean) << name;
    return member.boolean;
}

std::string InProcessGameTest::gameString(const std::string& name) {
    const Json member = dumpGame()[name];
    EXPECT_EQ(member.type, Json::Type::string) << name;
    return member.string;
}

std::vector<int> InProcessGameTest::ints(const Json& list) {
    EXPECT_EQ(list.type, Json::Type::array);
    std::vector<int> values;
    for (const Json& value : list.array) {
        EXPECT_EQ(value.type, Json::Type::number);
        values.push_back(static_cast<int>(value.number));
    }
    return values;
}

std::map<int, int> InProcessGameTest::intMap(const Json& object) {
    EXPECT_EQ(object.type, Json::Type::object);
    std::map<int, int> values;
    for (const auto& [key, value] : object.object) {
        EXPECT_EQ(value.type, Json::Type::number) << key;
        // The dump's keys are text: "12" becomes 12, and a key that does not start with a number
        // makes std::stoi throw.
        values[std::stoi(key)] = static_cast<int>(value.number);
    }
    return values;
}

void InProcessGameTest::startRuntime(engine::Renderer& renderer) {
    engine::Runtime::Options options;
    options.windowSize = {kWidth, kHeight};
    options.dataDir = folder_ / "data";
    options.resourceOverride = folder_ / "resources";
    options.renderer = &renderer;
    options.audio = audio_.get();
    options.clock = clock_.get();
    runtime_ = std::make_unique<engine::Runtime>(options);
}

void InProcessGameTest::attachConsole(engine::Application& application, engine::Renderer& renderer,
                                      bool rendersPixels) {
    console_ = std::make_unique<ScriptConsole>(*runtime_, application, *clock_, *audio_, *host_,
                                               renderer, rendersPixels);
}

void enterMainScene(engine::Director& director) {
    // The fixture's window is 540 wide, which gives 640 / 540, about 1.19.
    director.setContentScaleFactor(640.0f / director.windowSize().width);
    if (saved::get(saved::member)) {
        InitUserService::create()->UserInit();
    } else {
        InitUserService::create()->UserFirstInit();
    }
    director.runWithScene(MainGameScene::scene());
}

}  // namespace yomika::test
