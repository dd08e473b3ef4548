#include "platform/desktop/DesktopGame.h"

#include <malloc.h>

#include <cstdio>
#include <memory>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/MixerAudioDevice.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/app/Runtime.h"
#include "engine/store/InstanceLock.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "game/GameEntry.h"
#include "game/Host.h"
#include "game/HostCallbacks.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/InstanceGuard.h"
#include "platform/desktop/SaveNotice.h"
#include "platform/desktop/WindowPresentation.h"

namespace yomika::desktop {
namespace {

constexpr int kLargeBlockBytes = 128 * 1024;

}  // namespace

int runDesktopGame(const Options& options, const std::filesystem::path& executable,
                   const std::filesystem::path& builtResources) {
    // Pictures are decoded and uploaded in blocks of megabytes. A fixed threshold keeps every
    // such block in its own mapping, given back when freed; glibc's sliding one would move
    // them into the heap after the first is freed, where freed blocks keep pages resident.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    const std::unique_ptr<engine::InstanceLock> folderLock = holdDataFolder(options.dataDir);
    if (!folderLock) return 1;
    engine::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.fullscreen = options.fullscreen;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(windowOptions);
    if (!window) {
        std::fprintf(stderr,
                     "yomika: no window could be opened (is there a display?); the game can "
                     "also run headless with --headless --script FILE\n");
        return 1;
    }
    // The game's view is the size asked for; a resized window stretches it.
    const engine::Size view{static_cast<float>(options.windowWidth),
                            static_cast<float>(options.windowHeight)};
    std::unique_ptr<engine::GlRenderer> renderer =
        engine::GlRenderer::create(view, window->pixelWidth(), window->pixelHeight());
    if (!renderer) {
        std::fprintf(stderr, "yomika: the GL renderer could not start\n");
        return 1;
    }
    renderer->setPresentation(windowPresentation(*window));

    engine::SystemClock clock;
    std::unique_ptr<engine::AudioDevice> audio = engine::openAudio(options.mute);
    DesktopHost host(hostCallbacks());
    host.setDialogParent(window->sdlWindow());
    int status = 0;
    {
        HostInstallation installation(host);
        engine::Runtime::Options runtimeOptions = gameRuntimeOptions();
        runtimeOptions.windowSize = view;
        runtimeOptions.dataDir = options.dataDir;
        runtimeOptions.resourceOverride = options.resources;
        runtimeOptions.builtResources = builtResources;
        runtimeOptions.executable = executable;
        runtimeOptions.renderer = renderer.get();
        runtimeOptions.audio = audio.get();
        runtimeOptions.clock = &clock;
        engine::Runtime runtime(runtimeOptions);
        noticeUnsavedProgress(window->sdlWindow());

        std::unique_ptr<engine::Application> application = createGameApplication({options.debug});
        if (!application->applicationDidFinishLaunching()) {
            std::fprintf(stderr, "yomika: the game did not launch\n");
            return 1;
        }
        status = runDesktopLoop(*window, *renderer, runtime.director(), *application);
    }
    // GL objects go before the context that holds them.
    renderer.reset();
    return status;
}

}  // namespace yomika::desktop
