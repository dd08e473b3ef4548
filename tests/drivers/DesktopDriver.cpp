// The desktop loop, turned one turn at a time, fed the SDL events a mouse, a keyboard and a
// window manager would send.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "platform/desktop/DesktopLoop.h"
#include "tests/drivers/Driver.h"
#include "tests/support/SdlEvents.h"

namespace drivertest {
namespace {

// The touch, Back and window methods only queue SDL events; nothing reaches the scene until
// frame() turns the loop and it takes them from the queue in order. A case's marks are therefore
// complete only after a closing frame.
class DesktopDriver final : public Driver {
public:
    DesktopDriver(engine::SdlWindow& window, const std::filesystem::path& folder)
        : window_(window),
          renderer_(engine::GlRenderer::create({kWidth, kHeight}, window.pixelWidth(),
                                               window.pixelHeight())) {
        // SDL keeps one event queue for the process and the window is shared by the whole suite,
        // so events left from an earlier case would otherwise reach this loop's first turn.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::Runtime::Options options;
        options.windowSize = {kWidth, kHeight};
        options.dataDir = folder / "data";
        options.resourceOverride = folder;
        options.renderer = renderer_.get();
        options.audio = &audio_;
        options.clock = &clock_;
        runtime_ = std::make_unique<engine::Runtime>(options);
        // The probe subscribes to the engine's events as it is built, so the runtime has to exist
        // first.
        probe_ = std::make_unique<Probe>();
        runtime_->director().runWithScene(probe_->scene());
        loop_ = std::make_unique<yomika::desktop::DesktopLoop>(window_, *renderer_,
                                                               runtime_->director(), application_);
    }
    ~DesktopDriver() override {
        // Taken down in reverse order of use: the loop was built on the renderer and the director,
        // the probe unsubscribes while the runtime still lives, and the runtime was given a raw
        // pointer to the renderer. probe_ belongs to the base class, so without this reset it
        // would outlive the runtime.
        loop_.reset();
        probe_.reset();
        runtime_.reset();
        renderer_.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void down(engine::Vec2 at) override { mouse(SDL_MOUSEBUTTONDOWN, at); }
    void move(engine::Vec2 at) override { mouse(SDL_MOUSEMOTION, at); }
    void up(engine::Vec2 at) override { mouse(SDL_MOUSEBUTTONUP, at); }
    void back() override { yomika::test::pushKey(SDLK_ESCAPE); }
    void background() override { windowEvent(SDL_WINDOWEVENT_MINIMIZED); }
    void foreground() override { windowEvent(SDL_WINDOWEVENT_RESTORED); }
    void frame() override {
        // An event that means nothing, so that a loop waiting in the background turns at once.
        SDL_Event nudge{};
        nudge.type = SDL_USEREVENT;
        yomika::test::pushEvent(nudge);
        EXPECT_TRUE(loop_->runOnce());
    }
    void stall() override { SDL_Delay(150); }

private:
    // Fractions count y from the bottom and SDL from the top, so y is flipped: (0.25, 0.75)
    // becomes x = 16, y = 24 in the 64 by 96 window. Quarters fall on whole points, so the cast
    // loses nothing for them.
    void mouse(Uint32 type, engine::Vec2 at) {
        // Window points from the top left.
        yomika::test::pushMouse(window_.sdlWindow(), type, static_cast<int>(at.x * kWidth),
                                static_cast<int>((1 - at.y) * kHeight));
    }
    void windowEvent(Uint8 what) { yomika::test::pushWindowEvent(window_.sdlWindow(), what); }

    // Borrowed from the caller, which must keep the window open for as long as the driver lives.
    engine::SdlWindow& window_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    engine::SilentAudioDevice audio_;
    engine::VirtualClock clock_{1'700'000'000};
    std::unique_ptr<engine::Runtime> runtime_;
    BroadcastingApplication application_;
    std::unique_ptr<yomika::desktop::DesktopLoop> loop_;
};

}  // namespace

std::unique_ptr<Driver> desktopDriver(engine::SdlWindow& window,
                                      const std::filesystem::path& folder) {
    return std::make_unique<DesktopDriver>(window, folder);
}

}  // namespace drivertest
