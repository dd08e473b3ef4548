/*
 * Measures and renders single lines of text through SDL_ttf. Fonts made from one file hold the
 * same reference-counted face, so that face's size and outline are shared state. Methods get the
 * handle through sized(), which sets the size first, and renderLine takes its outline off again
 * before it returns. Rendered surfaces go through toImage, which frees them and leaves an Image.
 */
#include "engine/media/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace engine {

// The last Font to let go closes the face, which has to happen while SDL_ttf is still running.
struct Font::Face {
    Face(TTF_Font* opened, int pixelSize) : ttf(opened), size(pixelSize) {}
    ~Face() { TTF_CloseFont(ttf); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    TTF_Font* const ttf;
    int size;  // the size the face is set to now
};

namespace {

// Takes the surface; ABGR8888 is R, G, B, A in memory on little-endian machines.
Image toImage(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!converted) return {};
    Image image = Image::copyOf(converted->w, converted->h, converted->pixels, converted->pitch);
    SDL_FreeSurface(converted);
    return image;
}

}  // namespace

Font::Font(std::shared_ptr<Face> face, int pixelSize)
    : face_(std::move(face)), pixelSize_(pixelSize) {}

std::unique_ptr<Font> Font::open(const std::filesystem::path& path, int pixelSize,
                                 std::string& error) {
    TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
    if (!opened) {
        error = TTF_GetError();
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(std::make_shared<Face>(opened, pixelSize), pixelSize));
}

std::unique_ptr<Font> Font::atSize(int pixelSize) const {
    return std::unique_ptr<Font>(new Font(face_, pixelSize));
}

// The handle keeps this size only until a font of another size on the same face calls sized(), so
// fetch it afresh for each use. The new size is recorded only on success; after a failure the next
// call tries again.
TTF_Font* Font::sized() const {
    if (face_->size != pixelSize_ && TTF_SetFontSize(face_->ttf, pixelSize_) == 0)
        face_->size = pixelSize_;
    return face_->ttf;
}

Font::~Font() = default;

std::optional<int> Font::measure(std::string_view text) const {
    int width = 0, height = 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    if (TTF_SizeUTF8(sized(), copy.c_str(), &width, &height) != 0) return std::nullopt;
    return width;
}

int Font::lineHeight() const {
    return std::max(TTF_FontLineSkip(sized()), TTF_FontHeight(sized()));
}

bool Font::hasGlyph(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(sized(), codePoint) != 0;
}

Image Font::renderLine(const std::string& text, int outline, Color3B outlineColor) const {
    if (text.empty()) return {};
    TTF_Font* ttf = sized();
    const SDL_Color white{255, 255, 255, 255};
    Image fill = toImage(TTF_RenderUTF8_Blended(ttf, text.c_str(), white));
    if (fill.empty() || outline <= 0) return fill;
    TTF_SetFontOutline(ttf, outline);
    const SDL_Color edge{outlineColor.r, outlineColor.g, outlineColor.b, 255};
    Image canvas = toImage(TTF_RenderUTF8_Blended(ttf, text.c_str(), edge));
    // The outline is a setting of the shared face; left on, it would carry over into later
    // measures and renders.
    TTF_SetFontOutline(ttf, 0);
    if (canvas.empty()) return fill;
    // The outlined text reaches further out on each side, so an outline of 2 puts the fill at (2,
    // 2).
    blendOver(canvas, fill, outline, outline);
    return canvas;
}

}  // namespace engine
