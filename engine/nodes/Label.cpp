/*
 * Turns a text into a texture and shows it as a sprite. create() and the setters store their
 * values and call render(), which breaks the text into lines, settles the canvas size, blends the
 * lines in one by one and notes the area they cover. The font is fetched from the cache at each
 * use and not held, so clearing the cache leaves no stale pointer in the label. textExtent()
 * compares the sprite's texture with the one last rendered to know whether that area still
 * applies.
 */
#include "engine/nodes/Label.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/media/FontCache.h"
#include "engine/media/Image.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Rounds to the nearest whole pixel, but not below 1: 23.5 gives 24, 0.3 gives 1.
int pixelSizeOf(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

}  // namespace

RefPtr<Label> Label::create(std::string_view text, std::string_view fontFile, float fontSizePixels,
                            Size dimensions, TextAlign hAlign, VerticalAlign vAlign) {
    // Asked before the label is made, so that its first render() has a font to work with.
    if (!fontCache().font(fontFile, pixelSizeOf(fontSizePixels))) return nullptr;
    RefPtr<Label> label(new Label());
    label->text_ = std::string(text);
    label->fontName_ = std::string(fontFile);
    label->fontSize_ = fontSizePixels;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->render();
    return label;
}

Font* Label::font() const {
    return fontCache().font(fontName_, pixelSizeOf(fontSize_));
}

void Label::setString(std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
    render();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    render();
}

void Label::setHorizontalAlignment(TextAlign align) {
    hAlign_ = align;
    render();
}

void Label::setVerticalAlignment(VerticalAlign align) {
    vAlign_ = align;
    render();
}

void Label::enableOutline(Color3B color, int pixels) {
    outlineColor_ = color;
    // A negative width counts as no outline.
    outlinePixels_ = std::max(0, pixels);
    render();
}

float Label::measure(std::string_view text) const {
    const Font* face = font();
    if (!face) return 0;
    const std::optional<int> width = face->measure(text);
    // The outline adds to both sides: a text 40 wide with an outline of 2 measures 44. A text that
    // cannot be measured counts as 0.
    return width ? static_cast<float>(*width + 2 * outlinePixels_) : 0;
}

void Label::render() {
    const Font* face = font();
    if (!face) {
        // The font went away with a cleared cache and cannot be found again: keep the old
        // picture rather than show nothing.
        return;
    }
    for (const Utf8Char& c : utf8Chars(text_)) {
        // Control characters, line breaks among them, are not expected to have a glyph.
        if (c.codePoint < 0x20) continue;
        if (!face->hasGlyph(c.codePoint) && fontCache().noteMissingGlyph(fontName_, c.codePoint)) {
            YK_LOG_DEBUG("font %s has no glyph for U+%04X", fontName_.c_str(),
                         static_cast<unsigned>(c.codePoint));
        }
    }

    lines_ = breakLines(text_, dimensions_.width,
                        [this](std::string_view piece) { return measure(piece); });
    lineHeight_ = face->lineHeight();
    // The outline counts once for the whole block, above the first line and below the last: 3
    // lines of 20 with an outline of 2 take 64.
    const int textHeight = static_cast<int>(lines_.size()) * lineHeight_ + 2 * outlinePixels_;
    // A given width is rounded up, 100.2 to 101; without one the widest line decides.
    int width = static_cast<int>(std::ceil(dimensions_.width));
    if (width <= 0) {
        for (const std::string& line : lines_)
            width = std::max(width, static_cast<int>(measure(line)));
    }
    const int height =
        dimensions_.height > 0 ? static_cast<int>(std::ceil(dimensions_.height)) : textHeight;

    // Cleared before the early return, so that a label with nothing to draw keeps no extent from
    // its last text.
    textExtent_ = {};
    rendered_ = nullptr;
    if (width <= 0 || height <= 0) {
        setTexture(nullptr);
        setTextureRect({}, {});
        return;
    }
    Image canvas(width, height);
    int top = 0;
    // Text taller than the box gets a negative top: 64 in a height of 50 starts at -7 when centred
    // and at -14 at the bottom, so its first rows are lost.
    if (dimensions_.height > 0) {
        if (vAlign_ == VerticalAlign::center) top = (height - textHeight) / 2;
        if (vAlign_ == VerticalAlign::bottom) top = height - textHeight;
    }
    // The bounds start crossed over, so the first drawn line sets both; if no line is drawn they
    // stay crossed and the extent stays empty.
    int inkLeft = width;
    int inkRight = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Image line = face->renderLine(lines_[i], outlinePixels_, outlineColor_);
        // A blank line draws nothing but keeps its place, since the offset comes from the index.
        if (line.empty()) continue;
        int x = 0;
        if (hAlign_ == TextAlign::center) x = (width - line.width()) / 2;
        if (hAlign_ == TextAlign::right) x = width - line.width();
        blendOver(canvas, line, x, top + static_cast<int>(i) * lineHeight_);
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x + line.width());
    }
    if (inkRight > inkLeft) {
        // Image rows run downwards from the top; the content's y runs upwards.
        const int shownHeight = std::min(textHeight, height - top);
        // In a height of 100, a text of 64 at top 0 gets y = 100 - 0 - 64 = 36.
        textExtent_ = {
            {static_cast<float>(inkLeft), static_cast<float>(height - top - shownHeight)},
            {static_cast<float>(inkRight - inkLeft), static_cast<float>(shownHeight)}};
    }
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    setTexture(Texture::fromImage("", std::move(canvas)));
    // Serves only for the comparison in textExtent(), so a plain pointer without a reference is
    // enough.
    rendered_ = texture();
    setTextureRect({{0, 0}, size}, size);
}

Rect Label::textExtent() const {
    if (texture() != rendered_) return {{0, 0}, contentSize()};
    return textExtent_;
}

}  // namespace engine
