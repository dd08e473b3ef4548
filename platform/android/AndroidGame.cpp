#include "platform/android/AndroidGame.h"

#include <algorithm>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/MixerAudioDevice.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/events/EventCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "game/GameEntry.h"

namespace yomika::android {
namespace {

// A stall (the host busy, a debugger) must not become one giant step.
constexpr double kLongestStep = 0.1;

}  // namespace

AndroidGame::AndroidGame() = default;

AndroidGame::~AndroidGame() {
    shutdown();
}

bool AndroidGame::surfaceCreated(const Surface& surface) {
    if (surface.width <= 0 || surface.height <= 0) {
        YK_LOG_ERROR("the host's surface is %d x %d pixels; nothing can be drawn", surface.width,
                     surface.height);
        return false;
    }
    return started() ? restoreContext(surface) : start(surface);
}

bool AndroidGame::start(const Surface& surface) {
    const engine::Size view{static_cast<float>(surface.width), static_cast<float>(surface.height)};
    renderer_ = engine::GlRenderer::create(view, surface.width, surface.height);
    if (!renderer_) {
        YK_LOG_ERROR("the GL renderer could not start on the host's surface");
        return false;
    }
    framebuffer_ = view;
    clock_ = std::make_unique<engine::SystemClock>();
    // SDL_mixer when an audio device opens, else the silent device (one log line).
    audio_ = engine::openAudio(false);

    engine::Runtime::Options options;
    options.windowSize = view;
    options.dataDir = surface.dataDir;
    options.resourceOverride = surface.resources;
    options.renderer = renderer_.get();
    options.audio = audio_.get();
    options.clock = clock_.get();
    runtime_ = std::make_unique<engine::Runtime>(options);

    application_ = createGameApplication();
    ++applicationsCreated_;
    background_ = false;
    fingerDown_ = false;
    restartClock_ = true;
    if (!application_->applicationDidFinishLaunching()) {
        YK_LOG_ERROR("the game did not launch");
        shutdown();
        return false;
    }
    YK_LOG_INFO("the game started on a %d x %d surface", surface.width, surface.height);
    return true;
}

bool AndroidGame::restoreContext(const Surface& surface) {
    // The old context took every GL object with it: shaders, buffers and textures are made
    // again here or on first use.
    runtime_->director().textureCache().dropHandles();
    if (!renderer_->contextRestored()) return false;
    surfaceResized(surface.width, surface.height);
    runtime_->events().post(kComeToForegroundEvent);
    restartClock_ = true;
    YK_LOG_INFO("the drawing state was made again in a new GL context");
    return true;
}

void AndroidGame::surfaceResized(int width, int height) {
    if (!renderer_ || width <= 0 || height <= 0) return;
    framebuffer_ = {static_cast<float>(width), static_cast<float>(height)};
    renderer_->setFramebufferSize(width, height);
}

bool AndroidGame::drawFrame() {
    if (!started()) return true;
    const auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - lastFrame_).count();
    if (restartClock_) dt = 0;
    restartClock_ = false;
    lastFrame_ = now;
    // The host swaps buffers after every frame and the back buffer is undefined after a swap,
    // so every frame is drawn in full, even one like the last.
    renderer_->invalidate();
    engine::Director& director = runtime_->director();
    director.step(std::clamp(dt, 0.0, kLongestStep));
    if (!director.hasEnded()) return true;
    YK_LOG_INFO("the game has ended");
    shutdown();
    return false;
}

void AndroidGame::touch(int action, float x, float y) {
    if (!started() || background_) return;
    engine::TouchDispatcher& touches = runtime_->director().touchDispatcher();
    switch (action) {
        case kTouchDown:
            if (fingerDown_) return;
            fingerDown_ = true;
            touches.touchBegan(toGame(x, y));
            break;
        case kTouchMove:
            if (fingerDown_) touches.touchMoved(toGame(x, y));
            break;
        case kTouchUp:
            if (!fingerDown_) return;
            fingerDown_ = false;
            touches.touchEnded(toGame(x, y));
            break;
        case kTouchCancel:
            if (!fingerDown_) return;
            fingerDown_ = false;
            touches.touchCancelled();
            break;
        default:
            break;
    }
}

void AndroidGame::backKey() {
    if (started() && !background_) runtime_->director().backKeyPressed();
}

void AndroidGame::pause() {
    if (!started() || background_) return;
    background_ = true;
    if (fingerDown_) runtime_->director().touchDispatcher().touchCancelled();
    fingerDown_ = false;
    application_->applicationDidEnterBackground();
}

void AndroidGame::resume() {
    if (!started() || !background_) return;
    background_ = false;
    restartClock_ = true;
    application_->applicationWillEnterForeground();
}

void AndroidGame::shutdown() {
    // Scenes go while every service still exists, GL objects before the renderer.
    application_.reset();
    runtime_.reset();
    renderer_.reset();
    audio_.reset();
    clock_.reset();
    background_ = false;
    fingerDown_ = false;
}

// View pixels to the game's points, through the letterboxed place where the view is shown.
engine::Vec2 AndroidGame::toGame(float x, float y) const {
    return engine::letterboxedPoint(runtime_->director().windowSize(), framebuffer_, {x, y});
}

AndroidGame& androidGame() {
    // Never destroyed: at process exit the host's context and the Java machine may be gone
    // already, and there is nothing left to save then (every write is durable at once).
    static AndroidGame* const game = new AndroidGame();
    return *game;
}

}  // namespace yomika::android
