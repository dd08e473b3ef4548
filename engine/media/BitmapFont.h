#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

// An AngelCode BMFont description in its text form (.fnt): glyph rectangles on one or more
// page pictures, their offsets and advances, and kerning pairs. All numbers are in the page
// pictures' pixels.
class BitmapFont : public Ref {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    // Reads the file through the resource lookup; null, with one log line, when it is missing
    // or has no "common" or "page" line. Unknown keys are ignored; malformed lines are logged
    // with their number and skipped.
    static RefPtr<BitmapFont> load(std::string_view file);
    // The same from text already in memory; `name` is used in log lines.
    static RefPtr<BitmapFont> parse(std::string_view text, std::string_view name);

    [[nodiscard]] const std::string& face() const { return face_; }
    [[nodiscard]] int size() const { return size_; }
    [[nodiscard]] int lineHeight() const { return lineHeight_; }
    [[nodiscard]] int base() const { return base_; }
    [[nodiscard]] int scaleW() const { return scaleW_; }
    [[nodiscard]] int scaleH() const { return scaleH_; }
    // Page id to picture file name, as written in the file (relative to the .fnt's folder).
    [[nodiscard]] const std::map<int, std::string>& pages() const { return pages_; }
    [[nodiscard]] const Glyph* glyph(char32_t codePoint) const;
    [[nodiscard]] std::size_t glyphCount() const { return glyphs_.size(); }
    // Extra advance between two characters (0 for pairs without kerning).
    [[nodiscard]] int kerning(char32_t first, char32_t second) const;

private:
    BitmapFont() = default;
    static std::uint64_t pairKey(char32_t first, char32_t second) {
        return (std::uint64_t(first) << 32) | second;
    }

    std::string face_;
    int size_ = 0;
    int lineHeight_ = 0;
    int base_ = 0;
    int scaleW_ = 0;
    int scaleH_ = 0;
    std::map<int, std::string> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, int> kernings_;
};

}  // namespace engine
