#pragma once

#include <filesystem>
#include <memory>

#include "engine/math/Geometry.h"

namespace engine {
class AppGate;
class Application;
class AudioDevice;
class GlRenderer;
class Runtime;
class SystemClock;
}  // namespace engine

namespace yomika::android {

// Posted to the scenes when a new drawing context replaced a lost one: whatever kept GL
// objects of its own makes them again.
inline constexpr const char* kComeToForegroundEvent = "comeToForeground";

// The game on the host's GL view. Every call comes from the host's renderer thread, with the
// view's GL context current; nothing here starts a thread of its own.
class AndroidGame {
public:
    // What MotionEvent calls its actions; other actions (more fingers) are ignored.
    enum TouchAction { kTouchDown = 0, kTouchUp = 1, kTouchMove = 2, kTouchCancel = 3 };

    struct Surface {
        int width = 0;  // pixels
        int height = 0;
        std::filesystem::path dataDir;    // the app's own files folder
        std::filesystem::path resources;  // where the host unpacked the resources; may be empty
    };

    AndroidGame();
    ~AndroidGame();
    AndroidGame(const AndroidGame&) = delete;
    AndroidGame& operator=(const AndroidGame&) = delete;

    // The host's renderer has a new GL context. The first time, the game's view takes the
    // surface's size and the game launches; afterwards (the old context was lost with all its
    // objects) the drawing state and every texture are made again in the new one. False, with
    // a log line, when the context cannot draw; a first start is then tried again next time.
    bool surfaceCreated(const Surface& surface);
    // The surface changed size without losing the context; the view keeps its size.
    void surfaceResized(int width, int height);
    // One frame, stepped by the time since the last one. False once the game has ended: it is
    // taken down then, and the host should close (a later surface starts a new game).
    bool drawFrame();
    // A touch at view pixels, origin at the top left.
    void touch(int action, float x, float y);
    void backKey();
    void pause();
    void resume();
    // Takes everything down, the application first; the GL context should still be current.
    void shutdown();

    [[nodiscard]] bool started() const { return application_ != nullptr; }
    [[nodiscard]] bool inBackground() const;
    // How many applications this library has created; a lost context creates none.
    [[nodiscard]] int applicationsCreated() const { return applicationsCreated_; }
    [[nodiscard]] engine::GlRenderer* renderer() const { return renderer_.get(); }
    [[nodiscard]] engine::Runtime* runtime() const { return runtime_.get(); }

private:
    bool start(const Surface& surface);
    bool restoreContext(const Surface& surface);
    [[nodiscard]] engine::Vec2 toGame(float x, float y) const;

    engine::Size framebuffer_;
    std::unique_ptr<engine::SystemClock> clock_;
    std::unique_ptr<engine::AudioDevice> audio_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::Application> application_;
    // Every touch, Back press, pause, resume and frame goes through it.
    std::unique_ptr<engine::AppGate> gate_;
    int applicationsCreated_ = 0;
};

// The one game of this library, made on first use.
AndroidGame& androidGame();

}  // namespace yomika::android
