#pragma once

#include <cstdint>
#include <optional>

#include "backend/sdl/SdlWindow.h"
#include "engine/app/AppGate.h"
#include "engine/math/Geometry.h"
#include "platform/desktop/WindowPresenter.h"

union SDL_Event;

namespace engine {
class Application;
class Director;
class GlRenderer;
}  // namespace engine

namespace yomika::desktop {

// The windowed game's frame loop, for a director drawing through `renderer` into `window`'s
// context once the application has launched. Each turn: SDL's events, a step by the measured
// frame time, present, then a wait to the director's frame interval. The loop sets the
// renderer's presentation to the one its WindowPresenter chose for the window.
//
// Everything goes to the application through an engine::AppGate, which holds the rules (one
// finger, nothing in the background, the longest step); this loop only translates SDL's
// events. Input: the left mouse button is the finger (in the director's window points, origin
// bottom left, through the letterboxed place the view has in a resized window); Escape and the
// Back key (AC_BACK) press Back; F11 and Alt+Enter go to desktop fullscreen and back (the view
// letterboxed in the screen). Lifecycle: minimising or hiding the window sends the
// application to the background (its applicationDidEnterBackground, which stops the director),
// restoring it brings it back (applicationWillEnterForeground). Closing the window is going to
// the background for good: the window is hidden, the background callback runs and the loop
// is over.
class DesktopLoop {
public:
    DesktopLoop(engine::SdlWindow& window, engine::GlRenderer& renderer, engine::Director& director,
                engine::Application& application);
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Turns until the window is closed or the director has ended; returns the process's exit
    // status (0).
    int run();
    // One turn: the events that have arrived (in the background it first waits up to a
    // quarter of a second for one), then a frame unless in the background. False once the
    // window is closed or the director has ended.
    bool runOnce();
    [[nodiscard]] const WindowPresenter& presenter() const { return presenter_; }
    // The window's last place and size while it was not fullscreen, for the next start; none
    // when it was fullscreen all along.
    [[nodiscard]] const std::optional<engine::ScreenArea>& lastWindow() const {
        return lastWindow_;
    }

private:
    void handle(const SDL_Event& event);
    void handleWindow(std::uint8_t what);
    void handleKey(const SDL_Event& event);
    void noteWindow();
    [[nodiscard]] engine::Vec2 toGame(int x, int y) const;
    void enterBackground();
    void enterForeground();
    void close();

    engine::SdlWindow& window_;
    engine::GlRenderer& renderer_;
    engine::Director& director_;
    engine::AppGate gate_;
    WindowPresenter presenter_;
    std::optional<engine::ScreenArea> lastWindow_;
    bool closed_ = false;
};

// DesktopLoop(window, renderer, director, application).run().
int runDesktopLoop(engine::SdlWindow& window, engine::GlRenderer& renderer,
                   engine::Director& director, engine::Application& application);

}  // namespace yomika::desktop
