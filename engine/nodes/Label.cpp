#include "engine/nodes/Label.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/FontCache.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

int pixelSizeOf(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

SDL_Surface* toAbgr(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

SDL_Surface* newCanvas(int width, int height) {
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (canvas) SDL_FillRect(canvas, nullptr, 0);
    return canvas;
}

// Straight-alpha "source over" of src onto dst at (x, y), both ABGR8888. SDL's own blit
// darkens the edges of glyphs drawn onto a transparent canvas, which would show as a dark fringe
// once the renderer blends the texture again.
void blendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
    for (int row = y0; row < y1; ++row) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + row * dst->pitch);
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                         (row - y) * src->pitch);
        for (int col = x0; col < x1; ++col) {
            const Uint32 s = in[col - x];
            const Uint32 sa = s >> 24;
            if (sa == 0) continue;
            const Uint32 d = out[col];
            const Uint32 da = d >> 24;
            if (sa == 255 || da == 0) {
                out[col] = s;
                continue;
            }
            // Alphas and channels in 0..255; the result's alpha is sa + da (1 - sa).
            const Uint32 backWeight = da * (255 - sa) / 255;
            const Uint32 oa = sa + backWeight;
            Uint32 result = oa << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const Uint32 sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                const Uint32 c = (sc * sa + dc * backWeight + oa / 2) / oa;
                result |= std::min<Uint32>(c, 255) << shift;
            }
            out[col] = result;
        }
    }
}

// One line of text in white, with the outline behind it; null for an empty line.
SDL_Surface* renderLine(TTF_Font* font, const std::string& text, int outline,
                        Color3B outlineColor) {
    if (text.empty()) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* fill = toAbgr(TTF_RenderUTF8_Blended(font, text.c_str(), white));
    if (!fill || outline <= 0) return fill;
    TTF_SetFontOutline(font, outline);
    const SDL_Color edge{outlineColor.r, outlineColor.g, outlineColor.b, 255};
    SDL_Surface* canvas = toAbgr(TTF_RenderUTF8_Blended(font, text.c_str(), edge));
    TTF_SetFontOutline(font, 0);
    if (!canvas) return fill;
    blendOver(canvas, fill, outline, outline);
    SDL_FreeSurface(fill);
    return canvas;
}

}  // namespace

RefPtr<Label> Label::create(std::string_view text, std::string_view fontFile, float fontSizePixels,
                            Size dimensions, TextAlign hAlign, VerticalAlign vAlign) {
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

TTF_Font* Label::font() const {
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
    outlinePixels_ = std::max(0, pixels);
    render();
}

float Label::measure(std::string_view text) const {
    TTF_Font* ttf = font();
    if (!ttf) return 0;
    int width = 0, height = 0;
    const std::string copy(text);
    if (TTF_SizeUTF8(ttf, copy.c_str(), &width, &height) != 0) return 0;
    return static_cast<float>(width + 2 * outlinePixels_);
}

void Label::render() {
    TTF_Font* ttf = font();
    if (!ttf) {
        // The font went away with a cleared cache and cannot be found again: keep the old
        // picture rather than show nothing.
        return;
    }
    for (const Utf8Char& c : utf8Chars(text_)) {
        if (c.codePoint < 0x20) continue;
        if (!TTF_GlyphIsProvided32(ttf, c.codePoint) &&
            fontCache().noteMissingGlyph(fontName_, c.codePoint)) {
            YK_LOG_DEBUG("font %s has no glyph for U+%04X", fontName_.c_str(),
                         static_cast<unsigned>(c.codePoint));
        }
    }

    lines_ = breakLines(text_, dimensions_.width,
                        [this](std::string_view piece) { return measure(piece); });
    lineHeight_ = std::max(TTF_FontLineSkip(ttf), TTF_FontHeight(ttf));
    const int textHeight = static_cast<int>(lines_.size()) * lineHeight_ + 2 * outlinePixels_;
    int width = static_cast<int>(std::ceil(dimensions_.width));
    if (width <= 0) {
        for (const std::string& line : lines_)
            width = std::max(width, static_cast<int>(measure(line)));
    }
    const int height =
        dimensions_.height > 0 ? static_cast<int>(std::ceil(dimensions_.height)) : textHeight;

    SDL_Surface* canvas = width > 0 && height > 0 ? newCanvas(width, height) : nullptr;
    if (!canvas) {
        setTexture(nullptr);
        setTextureRect({}, {});
        return;
    }
    int top = 0;
    if (dimensions_.height > 0) {
        if (vAlign_ == VerticalAlign::center) top = (height - textHeight) / 2;
        if (vAlign_ == VerticalAlign::bottom) top = height - textHeight;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        SDL_Surface* line = renderLine(ttf, lines_[i], outlinePixels_, outlineColor_);
        if (!line) continue;
        int x = 0;
        if (hAlign_ == TextAlign::center) x = (width - line->w) / 2;
        if (hAlign_ == TextAlign::right) x = width - line->w;
        blendOver(canvas, line, x, top + static_cast<int>(i) * lineHeight_);
        SDL_FreeSurface(line);
    }
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    setTexture(Texture::fromSurface("", canvas));
    setTextureRect({{0, 0}, size}, size);
}

}  // namespace engine
