#include "tests/support/Pictures.h"

#include <SDL2/SDL_image.h>

#include <fstream>

namespace yomika::test {

void makePicture(const std::filesystem::path& folder, const std::string& name, int w, int h,
                 SDL_Color colour) {
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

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
