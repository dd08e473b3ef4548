#pragma once

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

namespace yomika::test {

// The SDL events a mouse, a keyboard and a window manager would send to the desktop loop,
// pushed onto SDL's queue. Window points are pixels from the top left.

inline void pushEvent(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

inline void pushMouse(SDL_Window* window, Uint32 type, int x, int y,
                      Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    pushEvent(e);
}

inline void pushKey(SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    pushEvent(e);
}

inline void pushWindowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window);
    pushEvent(e);
}

}  // namespace yomika::test
