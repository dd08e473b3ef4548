/*
 * Fetches an X11 window's image through the native handles SDL exposes and unpacks it pixel by
 * pixel into a new surface, which the caller then owns.
 */
#include "tests/window/ScreenPixels.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace windowtest {

SDL_Surface* pixelsOnScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Display* display = info.info.x11.display;
    // Waits until the server has handled the requests already sent on this connection.
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        // Shifts by the mask's trailing zeros: 0x12AB34 under mask 0xFF0000 gives 0x12.
        return static_cast<Uint8>((pixel & mask) >> __builtin_ctzl(mask));
    };
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            row[4 * x] = channel(pixel, image->red_mask);
            row[4 * x + 1] = channel(pixel, image->green_mask);
            row[4 * x + 2] = channel(pixel, image->blue_mask);
            row[4 * x + 3] = 255;
        }
    }
    XDestroyImage(image);
    return surface;
}

}  // namespace windowtest
