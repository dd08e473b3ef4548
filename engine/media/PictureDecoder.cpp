#include "engine/media/PictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/media/PictureHeader.h"

namespace engine {
namespace {

// ABGR8888 is R, G, B, A in memory on little-endian machines: what Image holds.
constexpr Uint32 kImageFormat = SDL_PIXELFORMAT_ABGR8888;

// Truecolour pixels without a colour key convert row by row straight into the image, so a
// picture costs its decoded surface and the image, never a second converted surface.
bool convertsStraight(const SDL_Surface& decoded) {
    return !SDL_ISPIXELFORMAT_INDEXED(decoded.format->format) &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(&decoded));
}

// Takes the surface.
std::optional<Image> toImage(SDL_Surface* decoded, std::string& error) {
    if (!decoded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    if (convertsStraight(*decoded)) {
        Image image(decoded->w, decoded->h);
        const int status = image.empty()
                               ? 0
                               : SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format,
                                                   decoded->pixels, decoded->pitch, kImageFormat,
                                                   image.row(0), image.pitch());
        SDL_FreeSurface(decoded);
        if (status != 0) {
            error = SDL_GetError();
            return std::nullopt;
        }
        return image;
    }
    // Palettes and colour keys (a key becomes transparent) go through SDL's own conversion.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, kImageFormat, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Image image = Image::copyOf(rgba->w, rgba->h, rgba->pixels, rgba->pitch);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

std::optional<Image> decodePictureFile(const std::filesystem::path& path, std::string& error) {
    if (!readPictureHeader(path, error)) return std::nullopt;
    return toImage(IMG_Load(path.c_str()), error);
}

std::optional<Image> decodePictureBytes(const std::vector<unsigned char>& bytes,
                                        std::string& error) {
    if (!readPictureHeader(bytes, error)) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        error = SDL_GetError();
        return std::nullopt;
    }
    return toImage(IMG_Load_RW(stream, 1), error);
}

void prepareDecodingOnOtherThreads() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
}

void endDecodingOnThisThread() {
    SDL_TLSCleanup();
}

}  // namespace engine
