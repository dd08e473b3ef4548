#include "engine/media/PictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>

#include "engine/media/PictureHeader.h"
#include "engine/media/PictureIntegrity.h"

namespace engine {
namespace {

// A picture of the largest size stored without compression, with room for its chunks.
constexpr std::streamoff kLargestPictureFileBytes =
    std::streamoff{kLargestPictureSide} * kLargestPictureSide * 4 + (1 << 20);

// ABGR8888 is R, G, B, A in memory on little-endian machines: what Image holds.
constexpr Uint32 kImageFormat = SDL_PIXELFORMAT_ABGR8888;

// Truecolour pixels without a colour key convert row by row straight into the image, so a
// picture costs its decoded surface and the image, never a second converted surface.
bool convertsStraight(const SDL_Surface& decoded) {
    return !SDL_ISPIXELFORMAT_INDEXED(decoded.format->format) &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(&decoded));
}

std::optional<Image> scaledDown(SDL_Surface* decoded, std::string& error);

// Takes the surface. A picture beyond kLargestDecodedSide comes out scaled down to it.
std::optional<Image> toImage(SDL_Surface* decoded, std::string& error) {
    if (!decoded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    if (decoded->w > kLargestDecodedSide || decoded->h > kLargestDecodedSide)
        return scaledDown(decoded, error);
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

std::optional<Image> scaledDown(SDL_Surface* decoded, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, kImageFormat, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const double scale = static_cast<double>(kLargestDecodedSide) / std::max(rgba->w, rgba->h);
    const int width = std::max(1, static_cast<int>(rgba->w * scale + 0.5));
    const int height = std::max(1, static_cast<int>(rgba->h * scale + 0.5));
    Image image(width, height);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(image.row(0), width, height, 32,
                                                             image.pitch(), kImageFormat);
    const int status = target ? SDL_SoftStretchLinear(rgba, nullptr, target, nullptr) : -1;
    if (status != 0) error = SDL_GetError();
    SDL_FreeSurface(target);
    SDL_FreeSurface(rgba);
    if (status != 0) return std::nullopt;
    return image;
}

}  // namespace

std::optional<Image> decodePictureFile(const std::filesystem::path& path, std::string& error) {
    if (!readPictureHeader(path, error)) return std::nullopt;
    // Read whole and looked over before the decoder sees it.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || size > kLargestPictureFileBytes) {
        error = size < 0 ? "cannot be read"
                         : "a file of " + std::to_string(size) + " bytes, more than any picture";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot be read";
        return std::nullopt;
    }
    return decodePictureBytes(bytes, error);
}

std::optional<Image> decodePictureBytes(const std::vector<unsigned char>& bytes,
                                        std::string& error) {
    if (!readPictureHeader(bytes, error) || !pictureIsWhole(bytes, error)) return std::nullopt;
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
