#include "backend/sdl/GlTextureStore.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class GlTextureStore::Handle final : public TextureHandle {
public:
    Handle(Uploaded uploaded, std::shared_ptr<Life> life)
        : uploaded_(uploaded), life_(std::move(life)), generation_(life_->generation) {}
    ~Handle() override {
        if (uploaded_.name && isCurrent()) gl::api.DeleteTextures(1, &uploaded_.name);
    }
    [[nodiscard]] bool isCurrent() const {
        return life_->alive && life_->generation == generation_;
    }
    [[nodiscard]] Uploaded uploaded() const { return uploaded_; }

private:
    Uploaded uploaded_;
    std::shared_ptr<Life> life_;
    unsigned generation_;
};

GlTextureStore::GlTextureStore() : life_(std::make_shared<Life>()) {}

GlTextureStore::~GlTextureStore() {
    life_->alive = false;
}

void GlTextureStore::contextLost() {
    ++life_->generation;
}

namespace {

bool allOpaque(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

}  // namespace

GlTextureStore::Uploaded GlTextureStore::lookup(Texture& texture) {
    if (auto* handle = dynamic_cast<Handle*>(texture.handle()); handle && handle->isCurrent())
        return handle->uploaded();

    SDL_Surface* surface = texture.pixels();
    Uploaded uploaded;
    GLuint& name = uploaded.name;
    GLint largest = 0;
    gl::api.GetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (surface && (surface->w > largest || surface->h > largest)) {
        YK_LOG_WARN("picture %s is %d x %d pixels, more than this GL draws (%d)",
                    texture.name().c_str(), surface->w, surface->h, largest);
    } else if (surface && surface->w > 0 && surface->h > 0 &&
               surface->format->format == SDL_PIXELFORMAT_ABGR8888) {
        // ABGR8888 is R, G, B, A in memory on little-endian machines: GL_RGBA bytes.
        const int rowBytes = surface->w * 4;
        std::vector<unsigned char> packed;
        const void* data = surface->pixels;
        if (surface->pitch != rowBytes) {
            packed.resize(static_cast<std::size_t>(rowBytes) * surface->h);
            for (int y = 0; y < surface->h; ++y) {
                SDL_memcpy(packed.data() + static_cast<std::size_t>(y) * rowBytes,
                           static_cast<const unsigned char*>(surface->pixels) +
                               static_cast<std::size_t>(y) * surface->pitch,
                           rowBytes);
            }
            data = packed.data();
        }
        gl::api.GenTextures(1, &name);
        gl::api.BindTexture(GL_TEXTURE_2D, name);
        gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Pictures of any size: ES 2 allows that only without repeat and mipmaps.
        gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::api.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl::api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->w, surface->h, 0, GL_RGBA,
                           GL_UNSIGNED_BYTE, data);
        uploaded.serial = ++uploads_;
        uploaded.opaque = allOpaque(surface);
        // A picture from a file can be decoded again if the context is lost; drop the copy.
        texture.dropPixels();
    }
    // An undecodable texture keeps a handle without a name, so it is not retried every frame.
    texture.setHandle(std::make_unique<Handle>(uploaded, life_));
    return uploaded;
}

}  // namespace engine
