#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Geometry.h"
#include "engine/media/Image.h"

namespace engine {

// One TrueType font at one pixel size, as the font cache opened it; it lives as long as the
// cache keeps it.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width in pixels of `text` set on one line; nothing when it cannot be measured.
    [[nodiscard]] std::optional<int> measure(std::string_view text) const;
    // Distance between line tops in pixels.
    [[nodiscard]] int lineHeight() const;
    [[nodiscard]] bool hasGlyph(char32_t codePoint) const;
    // One line of text in white, with an outline of `outline` pixels in `outlineColor` behind
    // it; empty for an empty line or when nothing can be rendered.
    [[nodiscard]] Image renderLine(const std::string& text, int outline,
                                   Color3B outlineColor) const;

private:
    friend class FontCache;
    struct Face;  // the font library's own handle, kept out of this header
    explicit Font(std::unique_ptr<Face> face);
    // Null, with the font library's reason in `error`, when the file does not open as a font.
    static std::unique_ptr<Font> open(const std::filesystem::path& path, int pixelSize,
                                      std::string& error);

    std::unique_ptr<Face> face_;
};

}  // namespace engine
