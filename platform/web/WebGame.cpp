/*
 * Builds the game for a web page in dependency order and keeps the pieces alive together. The
 * canvas comes first, then the renderer, sound, clock and host, then the runtime that is given
 * them, and last the application, the frame loop and the page's commands. In harness mode the
 * clock is virtual, and the sound and host are recording ones that the script session can read. A
 * failure on the way returns null, and the pieces made so far are destroyed with the parts.
 */
#include "platform/web/WebGame.h"

#include <iostream>
#include <optional>

#include "backend/headless/NullRenderer.h"
#include "backend/headless/RecordingAudioDevice.h"
#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/MixerAudioDevice.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "game/GameEntry.h"
#include "game/Host.h"
#include "game/host/RecordingHost.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebCommands.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebLoop.h"

namespace yomika::web {
namespace {

// Where the page puts the packed resources and the saved data (see the page's script).
constexpr const char* kResources = "/resources";
constexpr const char* kData = "/data";

// The recorders are made before the runtime, so they get this function and not a director. It
// looks up the current director at each call and gives 0 while there is none.
double gameTime() {
    const engine::Director* director = engine::Director::current();
    return director ? director->gameTime() : 0.0;
}

}  // namespace

// Declared in the order they are made; they go in the reverse order: the game first, the GL
// objects before the context that holds them.
struct WebGame::Parts {
    std::unique_ptr<WebCanvas> canvas;
    std::unique_ptr<engine::GlRenderer> glRenderer;
    std::unique_ptr<engine::NullRenderer> nullRenderer;
    engine::SystemClock systemClock;
    std::optional<engine::VirtualClock> virtualClock;
    // Owned here even in harness mode, where recordingSound holds a plain pointer to it; it has to
    // stay declared before recordingSound so that it is destroyed after it.
    std::unique_ptr<engine::AudioDevice> sound;
    std::unique_ptr<engine::RecordingAudioDevice> recordingSound;
    std::unique_ptr<Host> host;
    // Points into the object that host owns, and stays null outside harness mode.
    RecordingHost* recordingHost = nullptr;
    std::optional<HostInstallation> installation;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Application> application;
    std::unique_ptr<WebLoop> loop;
    std::unique_ptr<WebCommands> commands;

    // Exactly one of the two renderers exists once start() has chosen. The cast gives both
    // branches of the conditional a common pointer type.
    [[nodiscard]] engine::Renderer* renderer() const {
        return glRenderer ? static_cast<engine::Renderer*>(glRenderer.get()) : nullRenderer.get();
    }
};

std::unique_ptr<WebGame> WebGame::start(const WebOptions& options) {
    auto parts = std::make_unique<Parts>();
    const engine::Size view{static_cast<float>(options.windowWidth),
                            static_cast<float>(options.windowHeight)};
    // Opened even without rendering, because the loop still needs the canvas for its size and for
    // placing touches.
    parts->canvas = WebCanvas::open();
    if (!parts->canvas) return nullptr;
    if (options.render) {
        // The view is the game's own window size; the other two are the drawing buffer's real
        // pixels, which the loop updates when the page changes size.
        parts->glRenderer = engine::GlRenderer::create(view, parts->canvas->pixelWidth(),
                                                       parts->canvas->pixelHeight());
        if (!parts->glRenderer) {
            YK_LOG_ERROR("the GL renderer could not start on WebGL");
            return nullptr;
        }
        // The drawing buffer is preserved: a frame draws over the last one in place.
        parts->glRenderer->setPresentation(engine::GlRenderer::Presentation::kept);
    } else {
        parts->nullRenderer = std::make_unique<engine::NullRenderer>();
    }

    parts->sound = engine::openAudio(options.mute);
    engine::Clock* clock = &parts->systemClock;
    engine::AudioDevice* audio = parts->sound.get();
    if (options.harness) {
        // Without a clock option the virtual clock begins at the present system time, so set the
        // option when a run must start from the same moment each time.
        parts->virtualClock.emplace(options.clock.value_or(parts->systemClock.now()));
        clock = &*parts->virtualClock;
        parts->recordingSound =
            std::make_unique<engine::RecordingAudioDevice>(gameTime, parts->sound.get());
        audio = parts->recordingSound.get();
        auto recording = std::make_unique<RecordingHost>(gameTime);
        // The plain pointer is taken before the move below empties the unique_ptr.
        parts->recordingHost = recording.get();
        parts->host = std::move(recording);
    } else {
        parts->host = std::make_unique<WebHost>();
    }
    // The host is installed before the runtime and the application are made, so it is already in
    // place when the game launches.
    parts->installation.emplace(*parts->host);

    engine::Runtime::Options runtimeOptions = gameRuntimeOptions();
    runtimeOptions.windowSize = view;
    runtimeOptions.dataDir = kData;
    runtimeOptions.resourceOverride = kResources;
    runtimeOptions.renderer = parts->renderer();
    runtimeOptions.audio = audio;
    runtimeOptions.clock = clock;
    parts->runtime = std::make_unique<engine::Runtime>(runtimeOptions);

    parts->application = createGameApplication({options.debug});
    if (!parts->application->applicationDidFinishLaunching()) {
        YK_LOG_ERROR("the game did not launch");
        return nullptr;
    }
    engine::Runtime& runtime = *parts->runtime;
    // The renderer pointer is null when rendering is off, and the loop checks for that.
    parts->loop = std::make_unique<WebLoop>(*parts->canvas, parts->glRenderer.get(),
                                            runtime.director(), *parts->application,
                                            options.harness);
    const harness::HarnessSession session{runtime.director(),
                                          *parts->application,
                                          parts->virtualClock ? &*parts->virtualClock : nullptr,
                                          parts->recordingSound.get(),
                                          parts->recordingHost,
                                          runtime.settings(),
                                          runtime.credentials(),
                                          runtime.events(),
                                          *parts->renderer(),
                                          options.render,
                                          std::cout};  // WebCommands writes elsewhere
    // The commands keep a reference to the loop's gate, so the loop has to be made first.
    parts->commands = std::make_unique<WebCommands>(session, parts->loop->gate());
    // Started last, because from here on the browser's events and frames may reach any of the
    // parts.
    parts->loop->start();
    return std::unique_ptr<WebGame>(new WebGame(std::move(parts)));
}

WebGame::WebGame(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// Defaulted here and not in the header, because unique_ptr needs the complete Parts to delete it.
WebGame::~WebGame() = default;

WebCommands& WebGame::commands() {
    return *parts_->commands;
}

}  // namespace yomika::web
