#pragma once

#include <SDL2/SDL.h>

namespace windowtest {

// What the X server shows in `window` (its pixels, read from the server), as RGBA with an opaque
// alpha; null when it cannot be read. Xlib stays in here: its macros (None, Bool) break gtest.
SDL_Surface* pixelsOnScreen(SDL_Window* window);

}  // namespace windowtest
