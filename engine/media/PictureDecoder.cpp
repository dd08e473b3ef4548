#include "engine/media/PictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/media/PictureHeader.h"

namespace engine {
namespace {

// Takes the surface; ABGR8888 is R, G, B, A in memory on little-endian machines.
std::optional<Image> toImage(SDL_Surface* decoded, std::string& error) {
    if (!decoded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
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

}  // namespace engine
