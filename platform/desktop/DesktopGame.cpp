#include "platform/desktop/DesktopGame.h"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/MixerAudioDevice.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/app/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/store/InstanceLock.h"
#include "engine/time/Clock.h"
#include "game/GameEntry.h"
#include "game/Host.h"
#include "game/HostCallbacks.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/InstanceGuard.h"
#include "platform/desktop/SaveNotice.h"
#include "platform/desktop/SystemFonts.h"
#include "platform/desktop/WindowPlacement.h"
#include "platform/desktop/WindowSettings.h"

namespace yomika::desktop {
std::filesystem::path windowIcon(const std::filesystem::path& executable,
                                 const std::filesystem::path& builtIcons) {
    const std::filesystem::path size = "128x128/apps/yomika.png";
    std::error_code error;
    const std::filesystem::path installed =
        executable.parent_path() / ".." / "share" / "icons" / "hicolor" / size;
    if (std::filesystem::is_regular_file(installed, error) || builtIcons.empty()) return installed;
    return builtIcons / size;
}

namespace {

constexpr int kLargeBlockBytes = 128 * 1024;

// The window manager frames a window only once it is shown, and SDL learns the frame from the
// events that follow (at once, as a rule); without a window manager, or one that draws no
// frame, none comes and the game starts this much later.
constexpr Uint32 kFrameWaitMs = 500;

std::optional<engine::SdlWindow::Frame> shownFrame(engine::SdlWindow& window) {
    const Uint32 start = SDL_GetTicks();
    do {
        SDL_PumpEvents();
        const auto frame = window.frame();
        if (frame && (frame->top || frame->left || frame->bottom || frame->right)) return frame;
        SDL_Delay(10);
    } while (SDL_GetTicks() - start < kFrameWaitMs);
    return std::nullopt;
}

// Where the window was meant to be, asked for again once its frame is known (a window manager
// takes the position asked for as the frame's, so the window itself lands lower and to the
// right), and fitted again where the frame would reach beyond the usable area.
void placeInFrame(engine::SdlWindow& window, const Options& options,
                  const std::vector<engine::ScreenArea>& usable, engine::ScreenArea target) {
    const auto frame = shownFrame(window);
    if (!frame) return;
    if (const auto refit = refittedForFrame(options.windowWidth, options.windowHeight,
                                            areaHolding(usable, target), target, *frame))
        target = *refit;
    // As X asks of it, the window manager puts the frame's corner where a window asks to go.
    if (window.placement() != target)
        window.place({target.x - frame->left, target.y - frame->top, target.width, target.height});
}

}  // namespace

int runDesktopGame(const Options& options, const std::filesystem::path& executable,
                   const std::filesystem::path& builtResources,
                   const std::filesystem::path& builtIcons) {
    // Pictures are decoded and uploaded in blocks of megabytes. A fixed threshold keeps every
    // such block in its own mapping, given back when freed; glibc's sliding one would move
    // them into the heap after the first is freed, where freed blocks keep pages resident.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    const std::unique_ptr<engine::InstanceLock> folderLock = holdDataFolder(options.dataDir);
    if (!folderLock) return 1;
    const std::filesystem::path settingsFile = windowSettingsFile();
    // A size asked for on the command line wins over the last window.
    const std::optional<engine::ScreenArea> lastWindow =
        options.windowChosen || settingsFile.empty() ? std::nullopt : readLastWindow(settingsFile);
    const std::vector<engine::ScreenArea> usable = engine::SdlWindow::usableDisplayAreas();
    const OpeningWindow opening = openingWindow(options.windowWidth, options.windowHeight, usable,
                                                lastWindow, options.windowChosen);
    engine::WindowOptions windowOptions;
    windowOptions.width = opening.width;
    windowOptions.height = opening.height;
    windowOptions.x = opening.x;
    windowOptions.y = opening.y;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.icon = windowIcon(executable, builtIcons);
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(windowOptions);
    if (!window) {
        std::fprintf(stderr,
                     "yomika: no window could be opened (is there a display?); the game can "
                     "also run headless with --headless --script FILE\n");
        return 1;
    }
    if (!options.fullscreen && opening.x && opening.y) {
        placeInFrame(*window, options, usable,
                     {*opening.x, *opening.y, opening.width, opening.height});
    }
    // The game's view has the game's shape at the framebuffer's real pixels (more than the
    // window's points on a HiDPI screen), so nothing is drawn small and scaled up; a window
    // resized later shows it scaled, letterboxed.
    const engine::ScreenArea viewArea =
        fittedWindow(options.windowWidth, options.windowHeight,
                     {0, 0, window->pixelWidth(), window->pixelHeight()});
    const engine::Size view{static_cast<float>(viewArea.width),
                            static_cast<float>(viewArea.height)};
    std::unique_ptr<engine::GlRenderer> renderer =
        engine::GlRenderer::create(view, window->pixelWidth(), window->pixelHeight());
    if (!renderer) {
        std::fprintf(stderr, "yomika: the GL renderer could not start\n");
        return 1;
    }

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
        runtimeOptions.placedFiles = systemFonts();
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
        DesktopLoop loop(*window, *renderer, runtime.director(), *application);
        status = loop.run();
        if (loop.lastWindow() && !settingsFile.empty())
            writeLastWindow(settingsFile, *loop.lastWindow());
    }
    // GL objects go before the context that holds them.
    renderer.reset();
    return status;
}

}  // namespace yomika::desktop
