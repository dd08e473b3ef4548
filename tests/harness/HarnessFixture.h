#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/NullRenderer.h"
#include "backend/headless/RecordingAudioDevice.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/Host.h"
#include "game/host/RecordingHost.h"
#include "harness/ScriptRunner.h"
#include "tests/harness/Json.h"
#include "tests/support/TempFolder.h"

namespace yomika::harness::test {

using yomika::test::TempFolder;

// An application whose launch runs the scene the test gives it and that notes its calls.
class TestApplication final : public engine::Application {
public:
    std::function<engine::RefPtr<engine::Scene>()> makeScene = [] {
        return engine::Scene::create();
    };
    std::vector<std::string> calls;  // "background@<clock>", "foreground@<clock>"

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The harness's pieces in this process, around an application of the test's own.
class HarnessFixture : public ::testing::Test {
protected:
    static constexpr std::int32_t kStart = 1'700'000'000;

    HarnessFixture();
    ~HarnessFixture() override;

    // Launches the application (once) and runs the script; returns the exit status.
    int run(const std::string& script);
    // Every line printed so far, parsed; a line that is not JSON fails the test.
    [[nodiscard]] std::vector<Json> lines() const;
    [[nodiscard]] std::string errors() const { return errors_.str(); }
    // A picture file of `w` × `h` pixels in the resource folder.
    void writePicture(const std::string& name, int w, int h);

    engine::Director& director() { return runtime_->director(); }

    TempFolder data_;
    TempFolder resources_;
    engine::VirtualClock clock_{kStart};
    engine::RecordingAudioDevice audio_;
    RecordingHost host_;
    engine::NullRenderer renderer_;
    std::unique_ptr<engine::Runtime> runtime_;
    TestApplication application_;

private:
    std::ostringstream out_;
    std::ostringstream errors_;
    std::unique_ptr<HarnessSession> session_;
    std::unique_ptr<ScriptRunner> runner_;
    bool launched_ = false;
};

}  // namespace yomika::harness::test
