/*
 * Takes a picture from the framebuffer to a file in two separate steps. One copies the pixels into
 * an SDL surface, turning the rows over; the other encodes a surface in the format its file name
 * asks for. Saving does not free the surface it is given, so the caller can go on using it.
 */
#include "backend/sdl/PictureFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

#include "backend/sdl/Gl.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kJpegQuality = 90;

bool isJpeg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

bool savePicture(SDL_Surface* surface, const std::filesystem::path& file) {
    if (!surface) return false;
    std::error_code error;
    // The error is not checked here: without the directory, the save below fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // Written beside the target and renamed over it, so a reader never sees half a picture.
    std::filesystem::path partial = file;
    // For a.png this gives a.png.partial, so the format must be chosen from the original name.
    partial += ".partial";
    int result;
    if (isJpeg(file)) {
        // JPEG has no alpha; a 24-bit copy keeps SDL_image from guessing.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        // A failed conversion joins the path of a failed save; freeing a null surface does
        // nothing.
        result = rgb ? IMG_SaveJPG(rgb, partial.c_str(), kJpegQuality) : -1;
        SDL_FreeSurface(rgb);
    } else {
        result = IMG_SavePNG(surface, partial.c_str());
    }
    if (result != 0) {
        YK_LOG_WARN("cannot save picture %s: %s", file.c_str(), SDL_GetError());
        std::filesystem::remove(partial, error);
        return false;
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        // The message is logged before the removal below, which overwrites the error.
        YK_LOG_WARN("cannot save picture %s: %s", file.c_str(), error.message().c_str());
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

SDL_Surface* readFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> rows(rowBytes * height);
    // Rows are width times 4 bytes, so this alignment adds no padding.
    gl::api.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl::api.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    auto* out = static_cast<unsigned char*>(surface->pixels);
    // With a height of 3, surface row 0 takes GL row 2. The surface's pitch may exceed rowBytes,
    // so each side has its own step.
    for (int y = 0; y < height; ++y) {
        SDL_memcpy(out + static_cast<std::size_t>(y) * surface->pitch,
                   rows.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes, rowBytes);
    }
    return surface;
}

}  // namespace engine
