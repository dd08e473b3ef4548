#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/media/Font.h"

namespace engine {

// TrueType fonts by (file name, pixel size), found through the resource lookup
// (engine::files()). SDL_ttf needs no window, so fonts open and measure headless. A missing or
// unreadable font gives null and one log line per file name.
//
// One cache serves the process (fontCache()); it owns the fonts and closes them, and SDL_ttf
// with them, when it is cleared or destroyed.
class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Sizes are whole pixels (SDL_ttf 2.20 takes whole sizes at 72 dpi, so a point is a pixel).
    [[nodiscard]] Font* font(std::string_view file, int pixelSize);
    // Forgets every font and every failed name (the resource folders changed).
    void clear();
    [[nodiscard]] std::size_t size() const { return fonts_.size(); }

    // True the first time a font is found lacking a character; callers log only then.
    bool noteMissingGlyph(std::string_view file, char32_t codePoint);

private:
    bool ensureInit();

    bool initialised_ = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
    std::set<std::string> failed_;
    std::set<std::pair<std::string, char32_t>> missingGlyphs_;
};

FontCache& fontCache();

}  // namespace engine
