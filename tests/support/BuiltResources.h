#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace yomika::test {

// The game's files as the resource build makes them: the list in resources/manifest.tsv and
// the folder the build writes them into. Which system font stands behind each of the game's
// font names is decided once, by the resource build; tests take the fonts from its folder.

struct ResourceEntry {
    std::string name;
    std::string kind;  // picture, texture, sound, particles, font, bitmapfont, glyphsheet
    int width = 0;     // pictures and textures
    int height = 0;
    double seconds = 0;   // sounds
    std::string texture;  // particles: texture file, or "(embedded)"
    std::string sheet;    // bitmap fonts: the glyph sheet the .fnt names
};

[[nodiscard]] std::filesystem::path sourceDir();
[[nodiscard]] std::filesystem::path builtResourceDir();
// Each picture as drawn, before the resource build packed it into builtResourceDir() (JPEG or a
// palette where it looks the same), under the same name.
[[nodiscard]] std::filesystem::path drawnPictureDir();
// The browser's own forms of some built files (its fonts, cut down to the game's characters),
// under the same names; every other file the browser loads is the one in builtResourceDir().
[[nodiscard]] std::filesystem::path builtWebResourceDir();

// Both throw std::runtime_error when they would return nothing.
[[nodiscard]] std::vector<ResourceEntry> readManifest();
[[nodiscard]] std::vector<ResourceEntry> entriesOfKind(const std::string& kind);

// Links every font the game ships into `folder` under the name the game opens it by
// ("HGRMB.TTC", "fonts/ipamp.ttf", ...), the bitmap fonts with their glyph sheets. Throws
// std::runtime_error when one was not built.
void linkFonts(const std::filesystem::path& folder);

// Throws std::runtime_error when the file cannot be read.
[[nodiscard]] std::string readFile(const std::filesystem::path& path);

}  // namespace yomika::test
