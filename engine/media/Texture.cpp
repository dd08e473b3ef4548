#include "engine/media/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

RefPtr<Texture> Texture::fromFile(std::string name, std::filesystem::path path, Size pixelSize) {
    RefPtr<Texture> texture(new Texture());
    texture->name_ = std::move(name);
    texture->path_ = std::move(path);
    texture->pixelSize_ = pixelSize;
    return texture;
}

RefPtr<Texture> Texture::fromSurface(std::string name, SDL_Surface* surface) {
    if (!surface) return nullptr;
    RefPtr<Texture> texture(new Texture());
    texture->name_ = std::move(name);
    texture->pixelSize_ = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    if (surface->format->format != SDL_PIXELFORMAT_ABGR8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    texture->surface_ = surface;
    return texture;
}

Texture::~Texture() {
    handle_.reset();
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::pixels() {
    if (surface_ || path_.empty()) return surface_;
    SDL_Surface* loaded = IMG_Load(path_.c_str());
    if (!loaded) {
        YK_LOG_WARN("cannot decode picture %s: %s", name_.c_str(), IMG_GetError());
        return nullptr;
    }
    // ABGR8888 is R, G, B, A in memory on little-endian machines: what GL_RGBA expects.
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    return surface_;
}

void Texture::dropPixels() {
    if (surface_ && !path_.empty()) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

}  // namespace engine
