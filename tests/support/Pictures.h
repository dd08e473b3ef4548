#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

namespace yomika::test {

// Resource files for a game played on pictures of known sizes instead of the built art.

// A plain PNG of w×h pixels in one colour at folder/name (folders made as needed).
void makePicture(const std::filesystem::path& folder, const std::string& name, int w, int h,
                 SDL_Color colour = {200, 40, 40, 255});

// A small endless particle file at folder/name drawing "spark.png".
void writeParticleFile(const std::filesystem::path& folder, const std::string& name,
                       int maxParticles);

// The two fonts the game asks for, linked to the system's IPA Mincho and Noto Serif CJK.
void linkFonts(const std::filesystem::path& folder);

}  // namespace yomika::test
