#include "backend/sdl/GlTextureStore.h"

#include <cstdint>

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

bool allOpaque(const Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        const std::uint32_t* row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] >> 24) != 255) return false;
        }
    }
    return true;
}

}  // namespace

GlTextureStore::Uploaded GlTextureStore::lookup(Texture& texture) {
    if (auto* handle = dynamic_cast<Handle*>(texture.handle()); handle && handle->isCurrent())
        return handle->uploaded();

    const Image* image = texture.pixels();
    Uploaded uploaded;
    GLuint& name = uploaded.name;
    GLint largest = 0;
    gl::api.GetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (image && (image->width() > largest || image->height() > largest)) {
        YK_LOG_WARN("picture %s is %d x %d pixels, more than this GL draws (%d)",
                    texture.name().c_str(), image->width(), image->height(), largest);
    } else if (image && !image->empty()) {
        gl::api.GenTextures(1, &name);
        gl::api.BindTexture(GL_TEXTURE_2D, name);
        gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Pictures of any size: ES 2 allows that only without repeat and mipmaps.
        gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::api.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl::api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width(), image->height(), 0, GL_RGBA,
                           GL_UNSIGNED_BYTE, image->bytes());
        uploaded.serial = ++uploads_;
        uploaded.opaque = allOpaque(*image);
        // A picture from a file can be decoded again if the context is lost; drop the copy.
        texture.dropPixels();
    }
    // An undecodable texture keeps a handle without a name, so it is not retried every frame.
    texture.setHandle(std::make_unique<Handle>(uploaded, life_));
    return uploaded;
}

}  // namespace engine
