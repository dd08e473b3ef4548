/*
 * Writes small PNG pictures and a particle file for tests to use as game resources. The picture
 * makers draw on a 32-bit RGBA surface with fill() and pass it to save(), which writes and frees
 * it.
 */
#include "tests/support/Pictures.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

namespace yomika::test {
namespace {

// SDL_FillRect stores the colour without blending, so a transparent colour really makes the pixels
// transparent.
void fill(SDL_Surface* s, const SDL_Rect& rect, SDL_Color colour) {
    SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
}

// Takes ownership: the surface is freed whether or not the PNG could be written, and must not be
// used afterwards.
void save(SDL_Surface* s, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    if (IMG_SavePNG(s, path.c_str()) != 0)
        ADD_FAILURE() << "cannot write " << path << ": " << SDL_GetError();
    SDL_FreeSurface(s);
}

}  // namespace

void makePicture(const std::filesystem::path& folder, const std::string& name, int w, int h,
                 SDL_Color colour, int border) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    fill(s, {0, 0, w, h}, {0, 0, 0, 0});
    // A 20×10 picture with border 2 gets a coloured 16×6 rectangle at (2, 2); the rest keeps the
    // transparent fill from before.
    fill(s, {border, border, w - 2 * border, h - 2 * border}, colour);
    save(s, folder / name);
}

void makeSplitPicture(const std::filesystem::path& folder, const std::string& name, int w, int h,
                      SDL_Color left, SDL_Color right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    fill(s, {0, 0, w / 2, h}, left);
    // With an odd width the right side takes the extra pixel: 5 splits into 2 and 3.
    fill(s, {w / 2, 0, w - w / 2, h}, right);
    save(s, folder / name);
}

// Unlike the picture makers it creates no folders, so the folder must exist already.
void writeParticleFile(const std::filesystem::path& folder, const std::string& name,
                       int maxParticles) {
    std::ofstream(folder / name) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>)" << maxParticles
                                 << R"(</real>
<key>particleLifespan</key><real>1</real>
<key>duration</key><real>-1</real>
<key>emitterType</key><real>0</real>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>
)";
}

}  // namespace yomika::test
