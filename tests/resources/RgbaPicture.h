#pragma once

// A built picture read back as 8-bit RGBA, for the tests that look at its pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "tests/support/BuiltResources.h"

namespace yomika::testing {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline Surface loadRgba(const std::string& name) {
    Surface raw(IMG_Load((test::builtResourceDir() / name).c_str()), SDL_FreeSurface);
    if (!raw) return Surface(nullptr, SDL_FreeSurface);
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

inline const Uint8* pixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

inline Uint8 alphaAt(SDL_Surface* s, int x, int y) {
    return pixelAt(s, x, y)[3];
}

// Share of pixels with alpha above the threshold.
inline double coverage(SDL_Surface* s, Uint8 threshold) {
    long n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            n += alphaAt(s, x, y) > threshold;
    return static_cast<double>(n) / (s->w * s->h);
}

}  // namespace yomika::testing
