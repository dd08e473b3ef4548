#include "platform/desktop/DesktopLoop.h"

#include <SDL2/SDL.h>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace yomika::desktop {
namespace {

// While in the background nothing runs; the loop only waits for the window to come back.
constexpr int kBackgroundWaitMs = 250;

// Counter ticks divided by ticks per second; the starting point is arbitrary, so only differences
// between two readings mean a duration.
double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

DesktopLoop::DesktopLoop(engine::SdlWindow& window, engine::GlRenderer& renderer,
                         engine::Director& director, engine::Application& application)
    : window_(window),
      renderer_(renderer),
      director_(director),
      gate_(director, application),
      presenter_(window) {
    renderer_.setPresentation(presenter_.drawing());
    noteWindow();
}

int DesktopLoop::run() {
    while (runOnce()) {
    }
    return 0;
}

bool DesktopLoop::runOnce() {
    if (closed_ || director_.hasEnded()) return false;
    SDL_Event event;
    if (gate_.inBackground() && SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) handle(event);
    while (!closed_ && SDL_PollEvent(&event))
        handle(event);
    if (closed_ || director_.hasEnded()) return false;

    const double start = secondsNow();
    if (!gate_.stepAt(start)) return true;
    presenter_.present(renderer_);

    const double rest = director_.frameInterval() - (secondsNow() - start);
    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
    return true;
}

void DesktopLoop::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                gate_.touchDown(toGame(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion with the button up is no touch; the gate knows whether it is down.
            gate_.touchMove(toGame(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                gate_.touchUp(toGame(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN:
            handleKey(event);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window.event);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            close();
            break;
        default:
            break;
    }
}

void DesktopLoop::handleKey(const SDL_Event& event) {
    if (event.key.repeat != 0) return;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        gate_.backKey();
        return;
    }
    const bool altEnter =
        (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
    if (key != SDLK_F11 && !altEnter) return;
    const bool fullscreen = !window_.isFullscreen();
    YK_LOG_INFO("%s", fullscreen ? "fullscreen" : "back to the window");
    window_.setFullscreen(fullscreen);
}

// Kept as it changes, since a closed window has no place left to ask for.
void DesktopLoop::noteWindow() {
    if (!window_.isFullscreen()) lastWindow_ = window_.placement();
}

void DesktopLoop::handleWindow(std::uint8_t what) {
    switch (what) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            renderer_.invalidate();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            presenter_.resized();
            renderer_.setFramebufferSize(window_.pixelWidth(), window_.pixelHeight());
            noteWindow();
            break;
        case SDL_WINDOWEVENT_MOVED:
            noteWindow();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            close();
            break;
        default:
            break;
    }
}

// Window points to the game's, through the letterboxed place where the view is shown.
engine::Vec2 DesktopLoop::toGame(int x, int y) const {
    return engine::letterboxedPoint(director_.windowSize(), window_.size(),
                                    {static_cast<float>(x), static_cast<float>(y)});
}

void DesktopLoop::enterBackground() {
    if (!closed_) gate_.enterBackground();
}

void DesktopLoop::enterForeground() {
    if (!closed_) gate_.enterForeground();
}

void DesktopLoop::close() {
    // Closing the last window can bring both a window close event and SDL_QUIT; a repeated request
    // stops here.
    if (closed_) return;
    window_.hide();
    // Has to come before closed_ is set, because enterBackground does nothing afterwards and the
    // gate would not hear of the close.
    enterBackground();
    closed_ = true;
    YK_LOG_INFO("the window was closed");
}

int runDesktopLoop(engine::SdlWindow& window, engine::GlRenderer& renderer,
                   engine::Director& director, engine::Application& application) {
    // The temporary loop lives until run returns, which is the whole game.
    return DesktopLoop(window, renderer, director, application).run();
}

}  // namespace yomika::desktop
