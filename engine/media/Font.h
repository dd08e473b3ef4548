#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Geometry.h"
#include "engine/media/Image.h"

struct _TTF_Font;

namespace engine {

// One TrueType font at one pixel size, as the font cache opened it; it lives as long as the
// cache keeps it. The sizes of one file share one opened face, set to the size in use before
// each measure or render: a large CJK font costs megabytes for every face opened.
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
    Font(std::shared_ptr<Face> face, int pixelSize);
    // Null, with the font library's reason in `error`, when the file does not open as a font.
    static std::unique_ptr<Font> open(const std::filesystem::path& path, int pixelSize,
                                      std::string& error);
    // The same file at another size, on the same face.
    [[nodiscard]] std::unique_ptr<Font> atSize(int pixelSize) const;
    // The face, set to this font's size.
    [[nodiscard]] _TTF_Font* sized() const;

    std::shared_ptr<Face> face_;
    int pixelSize_;
};

}  // namespace engine
