/*
 * Fonts are opened on first request and kept by name and size, so a repeated request is a map
 * lookup. font() tries the stored entry, then the failed names, then an open font of the same
 * name, and searches for the file last. SDL_ttf is started by the first request that gets past the
 * stored names and stays up until clear().
 */
#include "engine/media/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"

namespace engine {

FontCache::~FontCache() {
    clear();
}

bool FontCache::ensureInit() {
    if (initialised_) return true;
    if (TTF_Init() != 0) {
        YK_LOG_ERROR("cannot start SDL_ttf: %s", TTF_GetError());
        return false;
    }
    initialised_ = true;
    return true;
}

Font* FontCache::font(std::string_view file, int pixelSize) {
    const std::string name(file);
    // Clamped before the lookup, so sizes 0 and -3 share the entry for 1 and no key has a size
    // below 1. The lower_bound on {name, 0} below relies on that to land on the smallest open size
    // of the name.
    if (pixelSize < 1) pixelSize = 1;
    if (auto it = fonts_.find({name, pixelSize}); it != fonts_.end()) return it->second.get();
    if (failed_.count(name) || !ensureInit()) return nullptr;
    // Another size of a file already open shares its face.
    if (auto same = fonts_.lower_bound({name, 0});
        same != fonts_.end() && same->first.first == name) {
        std::unique_ptr<Font> sized = same->second->atSize(pixelSize);
        Font* font = sized.get();
        fonts_.emplace(std::make_pair(name, pixelSize), std::move(sized));
        return font;
    }

    FileLookup* lookup = services().files;
    const auto path = lookup ? lookup->find(file) : std::nullopt;
    if (!path) {
        const FileLookup::PlacedFile* placed = lookup ? lookup->placedFile(file) : nullptr;
        if (placed) {
            YK_LOG_WARN("font not found: %s (%s, from the package %s; install %s)", name.c_str(),
                        placed->path.c_str(), placed->provider.c_str(), placed->provider.c_str());
        } else {
            YK_LOG_WARN("font not found: %s", name.c_str());
        }
        // Recorded by name alone: after a failure at size 12, size 20 also gives null without
        // another search until clear().
        failed_.insert(name);
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Font> opened = Font::open(*path, pixelSize, error);
    if (!opened) {
        YK_LOG_WARN("cannot open font %s: %s", name.c_str(), error.c_str());
        failed_.insert(name);
        return nullptr;
    }
    Font* font = opened.get();
    fonts_.emplace(std::make_pair(name, pixelSize), std::move(opened));
    return font;
}

void FontCache::clear() {
    // The fonts must go before TTF_Quit, and pointers handed out by font() dangle from here on.
    fonts_.clear();
    failed_.clear();
    missingGlyphs_.clear();
    if (initialised_) {
        TTF_Quit();
        initialised_ = false;
    }
}

bool FontCache::noteMissingGlyph(std::string_view file, char32_t codePoint) {
    return missingGlyphs_.emplace(std::string(file), codePoint).second;
}

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

}  // namespace engine
