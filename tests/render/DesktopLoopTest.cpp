// The desktop frame loop, fed with SDL events pushed by the test.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/app/Application.h"
#include "platform/desktop/DesktopLoop.h"
#include "tests/support/SdlEvents.h"

namespace rendertest {
namespace {

using engine::RefPtr;
using engine::Vec2;

// Records the lifecycle calls and, as the game's application does, stops and starts the
// director's frames.
class RecordingApplication : public engine::Application {
public:
    // The director is held by reference, so a test that replaces director_ has to do so before it
    // creates this object.
    explicit RecordingApplication(engine::Director& director) : director_(director) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        // Stopping frames here is the application's part of going away; the matching
        // startAnimation() below is what lets the scene update again after a restore.
        director_.stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        director_.startAnimation();
    }
    std::vector<std::string> calls;

private:
    engine::Director& director_;
};

// Each test fills SDL's event queue first and then calls run(), which works through it in order.
// What reaches the scene is written down by the listener and the back handler set here, and what
// reaches the application by RecordingApplication.
class DesktopLoopTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // SDL's queue belongs to the whole process, so events left by opening the window or by an
        // earlier test would otherwise be handled as if this test had pushed them.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::TouchListener listener;
        listener.began = [this](const engine::Touch& t) {
            touches.push_back("began " + text(t.location));
            return true;
        };
        listener.moved = [this](const engine::Touch& t) {
            touches.push_back("moved " + text(t.location));
        };
        listener.ended = [this](const engine::Touch& t) {
            touches.push_back("ended " + text(t.location));
        };
        listener.cancelled = [this](const engine::Touch&) { touches.push_back("cancelled"); };
        scene_->setTouchListener(listener);
        scene_->setBackKeyHandler([this] { ++backPresses; });
    }

    // The casts cut off fractions, so 29.9 would be written as 29; the tests use positions that
    // come out whole.
    static std::string text(Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    static void push(SDL_Event event) { yomika::test::pushEvent(event); }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        yomika::test::pushMouse(window_->sdlWindow(), type, x, y, button);
    }
    static void key(SDL_Keycode code, Uint8 repeat = 0) { yomika::test::pushKey(code, repeat); }
    void windowEvent(Uint8 what) { yomika::test::pushWindowEvent(window_->sdlWindow(), what); }
    // Returns only when the loop does. A quit or close event must already be queued, or the scene
    // must end the director, or the test hangs.
    int run(RecordingApplication& app) {
        return yomika::desktop::runDesktopLoop(*window_, *renderer_, *director_, app);
    }

    // All the callbacks write to one list, so comparing it checks the order of the calls as well
    // as their number.
    std::vector<std::string> touches;
    int backPresses = 0;
};

TEST_F(DesktopLoopTest, TheLeftButtonIsTheFingerAndEscapeIsBack) {
    RecordingApplication app(*director_);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 16);
    mouse(SDL_MOUSEMOTION, 20, 46);
    mouse(SDL_MOUSEBUTTONUP, 30, 96);
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);  // not the finger
    mouse(SDL_MOUSEMOTION, 6, 6);                        // no finger down: no move
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, 1);  // a held key repeats; Back is pressed once
    key(SDLK_AC_BACK);
    key(SDLK_a);
    // The braces set the event's type and leave the rest zero. It is pushed last because it ends
    // the loop.
    push(SDL_Event{SDL_QUIT});
    EXPECT_EQ(run(app), 0);

    // The window is 64 x 96 points: y is flipped.
    EXPECT_EQ(touches, (std::vector<std::string>{"began 10,80", "moved 20,50", "ended 30,0"}));
    // The first Escape and SDLK_AC_BACK count; the repeated Escape and the letter do not.
    EXPECT_EQ(backPresses, 2);
    // Closing is going to the background, once.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background"}));
}

TEST_F(DesktopLoopTest, MinimisingGoesToTheBackgroundAndRestoringComesBack) {
    RecordingApplication app(*director_);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 16);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_HIDDEN);  // already away: nothing more
    mouse(SDL_MOUSEBUTTONUP, 10, 16);     // the finger was cancelled
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    // The game ends itself a few frames after coming back.
    int frames = 0;
    // The lambda refers to the local counter, so the scene must not be updated once the test body
    // has returned. No quit event is queued: end() in the third update is what stops the loop.
    scene_->scheduleUpdate([&](float) {
        if (++frames == 3) director_->end();
    });
    EXPECT_EQ(run(app), 0);

    // When the game ends itself, no second background call follows, unlike when the window is
    // closed.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(touches, (std::vector<std::string>{"began 10,80", "cancelled"}));
    EXPECT_TRUE(director_->hasEnded());
    EXPECT_EQ(frames, 3);
    EXPECT_GE(director_->framesDrawn(), 3u);
}

TEST_F(DesktopLoopTest, ClosingTheWindowRunsTheBackgroundCallbackAndReturns) {
    RecordingApplication app(*director_);
    // No SDL_QUIT follows, so the close event alone has to end the loop.
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    key(SDLK_ESCAPE);  // after the close nothing more is handled
    EXPECT_EQ(run(app), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background"}));
    EXPECT_EQ(backPresses, 0);
    EXPECT_FALSE(director_->hasEnded());
    // The whole suite shares one window, so it is shown again for the tests that come after.
    SDL_ShowWindow(window_->sdlWindow());
}

TEST_F(DesktopLoopTest, InAWindowOfAnotherShapeTheFingerLandsWhereTheViewIsShown) {
    // A director of 32 x 96 points shown in the middle of the 64 x 96 window.
    scene_.reset();
    // The old director goes before renderer_ is replaced, because it was given only a raw pointer
    // to the old renderer.
    director_.reset();
    director_ = std::make_unique<engine::Director>(engine::Size{32, 96});
    renderer_ = engine::GlRenderer::create({32, 96}, kWidth, kHeight);
    director_->setRenderer(renderer_.get());
    scene_ = engine::Scene::create();
    director_->runWithScene(scene_);
    // The listener from SetUp() went with the old scene, so the new one needs its own.
    engine::TouchListener listener;
    listener.began = [this](const engine::Touch& t) {
        touches.push_back("began " + text(t.location));
        return true;
    };
    listener.ended = [this](const engine::Touch& t) {
        touches.push_back("ended " + text(t.location));
    };
    scene_->setTouchListener(listener);

    RecordingApplication app(*director_);
    // The view is 32 wide in a window of 64, which leaves a bar of 16 on each side. Window x 16 is
    // therefore view x 0, and 40 is 24; y turns over, so 0 becomes 96 and 48 stays 48.
    mouse(SDL_MOUSEBUTTONDOWN, 16, 0);
    mouse(SDL_MOUSEBUTTONUP, 40, 48);
    push(SDL_Event{SDL_QUIT});
    EXPECT_EQ(run(app), 0);
    EXPECT_EQ(touches, (std::vector<std::string>{"began 0,96", "ended 24,48"}));
}

}  // namespace
}  // namespace rendertest
