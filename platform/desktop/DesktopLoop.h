#pragma once

namespace engine {
class Application;
class Director;
class GlRenderer;
class SdlWindow;
}  // namespace engine

namespace yomika::desktop {

// The windowed game's frame loop. Call it once the application has launched, with the
// director drawing through `renderer` into `window`'s context. Per frame: SDL's events, a step
// by the measured frame time, present, then a wait to the director's frame interval.
//
// Everything goes to the application through an engine::AppGate, which holds the rules (one
// finger, nothing in the background, the longest step); this loop only translates SDL's
// events. Input: the left mouse button is the finger (in the director's window points, origin
// bottom left, through the letterboxed place the view has in a resized window); Escape and the
// Back key (AC_BACK) press Back. Lifecycle: minimising or hiding the window sends the
// application to the background (its applicationDidEnterBackground, which stops the director),
// restoring it brings it back (applicationWillEnterForeground). Closing the window is going to
// the background for good: the window is hidden, the background callback runs and the loop
// returns.
//
// Returns the process's exit status (0) when the window is closed or the director has ended.
int runDesktopLoop(engine::SdlWindow& window, engine::GlRenderer& renderer,
                   engine::Director& director, engine::Application& application);

}  // namespace yomika::desktop
