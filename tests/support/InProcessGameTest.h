#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/RecordingAudioDevice.h"
#include "engine/app/Runtime.h"
#include "engine/time/Clock.h"
#include "game/host/RecordingHost.h"
#include "tests/support/ScriptConsole.h"
#include "tests/support/StartTime.h"

namespace yomika::test {

// A headless game in this process on a virtual clock, with its own folder (data/ and
// resources/, named after the test) and a recording audio device and host, played through
// the harness's script runner. Suites derive from it, fill the resources and launch the game
// their own way.
class InProcessGameTest : public ::testing::Test {
public:
    static constexpr std::int32_t kStart = kStartTime;
    static constexpr float kWidth = 540;
    static constexpr float kHeight = 960;

    // Makes the folder <temporary>/<prefix>-<process>-<test>, the clock, the audio device and
    // the host (installed).
    void setUpGame(const std::string& prefix);
    // Ends the console and the runtime, uninstalls the host and removes the folder.
    void TearDown() override;

    // The runtime at the window size on the folder's data and resources, drawing with
    // `renderer` (which outlives it).
    void startRuntime(engine::Renderer& renderer);
    // The script runner over the launched game.
    void attachConsole(engine::Application& application, engine::Renderer& renderer,
                       bool rendersPixels);

    // Runs script lines and gives the JSON objects they printed.
    std::vector<Json> play(const std::string& script) { return console_->play(script); }

    // The running scene's members as `dump game` prints them, and one member by its name (a
    // member missing or of another type fails the test).
    Json dumpGame() { return play("dump game\n").at(0)["game"]; }
    int gameInt(const std::string& name) { return static_cast<int>(gameNumber(name)); }
    double gameNumber(const std::string& name);
    bool gameBool(const std::string& name);
    std::string gameString(const std::string& name);
    std::vector<int> gameInts(const std::string& name) { return ints(dumpGame()[name]); }
    std::map<int, int> gameIntMap(const std::string& name) { return intMap(dumpGame()[name]); }
    // A dumped list of numbers, and a dumped object of numbers keyed by numbers.
    static std::vector<int> ints(const Json& list);
    static std::map<int, int> intMap(const Json& object);

    double gameTime() const;
    std::filesystem::path dataFolder() const { return folder_ / "data"; }

    std::filesystem::path folder_;
    std::unique_ptr<engine::VirtualClock> clock_;
    std::unique_ptr<engine::RecordingAudioDevice> audio_;
    std::unique_ptr<RecordingHost> host_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<ScriptConsole> console_;
};

// Straight into the main scene, as the logo scene would go after its second: the art scaled to
// the window width, the saved state made (a new player) or refreshed, then the scene built.
void enterMainScene(engine::Director& director);

}  // namespace yomika::test
