#include "platform/android/AndroidGame.h"

#include <chrono>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/MixerAudioDevice.h"
#include "engine/app/AppGate.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/events/EventCenter.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "game/GameEntry.h"

namespace yomika::android {
namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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
    // The host swaps buffers after every frame and the back buffer is undefined after a swap:
    // changes are drawn into the renderer's canvas, copied to the back buffer every frame.
    renderer_->setPresentation(engine::GlRenderer::Presentation::canvasEveryFrame);
    framebuffer_ = view;
    clock_ = std::make_unique<engine::SystemClock>();
    // SDL_mixer when an audio device opens, else the silent device (one log line).
    audio_ = engine::openAudio(false);

    engine::Runtime::Options options = gameRuntimeOptions();
    options.windowSize = view;
    options.dataDir = surface.dataDir;
    options.resourceOverride = surface.resources;
    options.renderer = renderer_.get();
    options.audio = audio_.get();
    options.clock = clock_.get();
    runtime_ = std::make_unique<engine::Runtime>(options);

    application_ = createGameApplication();
    gate_ = std::make_unique<engine::AppGate>(runtime_->director(), *application_);
    ++applicationsCreated_;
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
    gate_->restartFrameClock();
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
    gate_->stepAt(steadySeconds());
    if (!runtime_->director().hasEnded()) return true;
    YK_LOG_INFO("the game has ended");
    shutdown();
    return false;
}

void AndroidGame::touch(int action, float x, float y) {
    if (!started()) return;
    switch (action) {
        case kTouchDown:
            gate_->touchDown(toGame(x, y));
            break;
        case kTouchMove:
            gate_->touchMove(toGame(x, y));
            break;
        case kTouchUp:
            gate_->touchUp(toGame(x, y));
            break;
        case kTouchCancel:
            gate_->touchCancel();
            break;
        default:
            break;
    }
}

void AndroidGame::backKey() {
    if (started()) gate_->backKey();
}

void AndroidGame::pause() {
    if (started()) gate_->enterBackground();
}

void AndroidGame::resume() {
    if (started()) gate_->enterForeground();
}

bool AndroidGame::inBackground() const {
    return started() && gate_->inBackground();
}

void AndroidGame::shutdown() {
    // Scenes go while every service still exists, GL objects before the renderer.
    gate_.reset();
    application_.reset();
    runtime_.reset();
    renderer_.reset();
    audio_.reset();
    clock_.reset();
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
