// The script harness's runner, given one script line at a time.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "backend/headless/NullRenderer.h"
#include "backend/headless/RecordingAudioDevice.h"
#include "engine/app/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "game/Host.h"
#include "game/host/RecordingHost.h"
#include "harness/ScriptRunner.h"
#include "tests/drivers/Driver.h"

namespace drivertest {
namespace {

// The audio device and the host are handed this function before the runtime is built, so it
// answers 0 while there is no current director.
double gameTime() {
    const engine::Director* director = engine::Director::current();
    return director ? director->gameTime() : 0.0;
}

// Turns each action into one line of script and runs it at once, so unlike the desktop driver it
// needs no frame to deliver a touch. down at (0.25, 0.5) plays "down 0.25 0.5".
class HarnessDriver final : public Driver {
public:
    explicit HarnessDriver(const std::filesystem::path& folder)
        : audio_(gameTime), host_(gameTime), installation_(host_) {
        engine::Runtime::Options options;
        options.windowSize = {kWidth, kHeight};
        options.dataDir = folder / "data";
        options.resourceOverride = folder;
        options.renderer = &renderer_;
        options.audio = &audio_;
        options.clock = &clock_;
        runtime_ = std::make_unique<engine::Runtime>(options);
        probe_ = std::make_unique<Probe>();
        runtime_->director().runWithScene(probe_->scene());
        // The session is built over objects this driver owns, so they must all outlive it.
        session_ =
            std::make_unique<yomika::harness::HarnessSession>(yomika::harness::HarnessSession::over(
                *runtime_, application_, clock_, audio_, host_, renderer_, false, out_));
        runner_ = std::make_unique<yomika::harness::ScriptRunner>(*session_);
    }
    ~HarnessDriver() override {
        // The runner works on the session and the session on the runtime, so they go in that
        // order. The probe goes before the runtime, whose events it still has to unsubscribe from.
        runner_.reset();
        session_.reset();
        probe_.reset();
        runtime_.reset();
    }

    void down(engine::Vec2 at) override { play("down", at); }
    void move(engine::Vec2 at) override { play("move", at); }
    void up(engine::Vec2 at) override { play("up", at); }
    void back() override { play("back"); }
    void background() override { play("background"); }
    void foreground() override { play("foreground"); }
    void frame() override {
        std::ostringstream line;
        // Runs for exactly one frame interval, which gives one frame. Seventeen significant digits
        // carry a double through text unchanged; the default six would turn an interval of 1/60
        // into 0.0166667, no longer the same length. After a stall the line is "run 0.25".
        line << "run " << std::setprecision(17) << runtime_->director().frameInterval();
        play(line.str());
    }
    // The harness keeps no clock of its own: a frame is long when the frames are.
    void stall() override { runtime_->director().setFrameInterval(0.25); }

private:
    void play(const std::string& command, engine::Vec2 at) {
        std::ostringstream line;
        line << command << ' ' << at.x << ' ' << at.y;
        play(line.str());
    }
    // The same runner plays every line, so a touch begun by one line can be moved or ended by a
    // later one. A line that does not finish fails the test with the runner's own message.
    void play(const std::string& line) {
        std::istringstream script(line + "\n");
        std::ostringstream errors;
        EXPECT_EQ(runner_->run(script, errors), yomika::harness::kScriptDone) << errors.str();
    }

    engine::NullRenderer renderer_;
    engine::VirtualClock clock_{1'700'000'000};
    engine::RecordingAudioDevice audio_;
    yomika::RecordingHost host_;
    // Declared after host_, which it is built on: members are made in this order and destroyed in
    // reverse, so the installation ends while the host still exists.
    yomika::HostInstallation installation_;
    std::ostringstream out_;
    std::unique_ptr<engine::Runtime> runtime_;
    BroadcastingApplication application_;
    std::unique_ptr<yomika::harness::HarnessSession> session_;
    std::unique_ptr<yomika::harness::ScriptRunner> runner_;
};

}  // namespace

std::unique_ptr<Driver> harnessDriver(const std::filesystem::path& folder) {
    return std::make_unique<HarnessDriver>(folder);
}

}  // namespace drivertest
