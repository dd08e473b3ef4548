#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "tests/support/BuiltResources.h"  // linkFonts, for the text beside the pictures

namespace yomika::test {

// Resource files for a game played on pictures of known sizes instead of the built art.

// A plain PNG of w×h pixels in one colour at folder/name (folders made as needed); `border`
// pixels around the edge are fully transparent.
void makePicture(const std::filesystem::path& folder, const std::string& name, int w, int h,
                 SDL_Color colour = {200, 40, 40, 255}, int border = 0);
// A PNG whose left half is `left` and right half `right`.
void makeSplitPicture(const std::filesystem::path& folder, const std::string& name, int w, int h,
                      SDL_Color left, SDL_Color right);

// A small endless particle file at folder/name drawing "spark.png".
void writeParticleFile(const std::filesystem::path& folder, const std::string& name,
                       int maxParticles);

}  // namespace yomika::test
