// The Android entry's game, called as the native methods of the host's GL view call it, on the
// test's offscreen GL context in place of the view's. It runs the real game's application; the
// probe then replaces the game's first scene.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/Runtime.h"
#include "engine/scene/Director.h"
#include "game/HostCallbacks.h"
#include "platform/android/AndroidGame.h"
#include "tests/drivers/Driver.h"

namespace drivertest {
namespace {

using yomika::android::AndroidGame;

class AndroidDriver final : public Driver {
public:
    explicit AndroidDriver(const std::filesystem::path& folder) {
        AndroidGame::Surface surface;
        surface.width = kWidth;
        surface.height = kHeight;
        surface.dataDir = folder / "data";
        surface.resources = folder;
        EXPECT_TRUE(game_.surfaceCreated(surface));
        if (!game_.started()) return;
        probe_ = std::make_unique<Probe>();
        director().runWithScene(probe_->scene());
        game_.drawFrame();  // the probe takes over at the end of this frame
        probe_->seen = {};
    }
    ~AndroidDriver() override {
        probe_.reset();
        game_.shutdown();
        yomika::hostCallbacks().setFinishGame({});
        yomika::hostCallbacks().setTwitterTokenSave({});
    }

    void down(engine::Vec2 at) override { touch(AndroidGame::kTouchDown, at); }
    void move(engine::Vec2 at) override { touch(AndroidGame::kTouchMove, at); }
    void up(engine::Vec2 at) override { touch(AndroidGame::kTouchUp, at); }
    void back() override { game_.backKey(); }
    void background() override {
        game_.pause();
        // The game's application stops the director itself; started again here, so that only
        // the entry's own rules keep frames from running in the background.
        director().startAnimation();
    }
    void foreground() override { game_.resume(); }
    void frame() override { EXPECT_TRUE(game_.drawFrame()); }
    void stall() override { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }

    [[nodiscard]] bool started() const { return game_.started(); }

private:
    engine::Director& director() { return game_.runtime()->director(); }
    // View pixels from the top left.
    void touch(int action, engine::Vec2 at) {
        game_.touch(action, at.x * kWidth, (1 - at.y) * kHeight);
    }

    AndroidGame game_;
};

}  // namespace

std::unique_ptr<Driver> androidDriver(const std::filesystem::path& folder) {
    auto driver = std::make_unique<AndroidDriver>(folder);
    if (!driver->started()) return nullptr;
    return driver;
}

}  // namespace drivertest
