#include "backend/sdl/GlTextureStore.h"

#include <algorithm>
#include <cmath>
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
    dropPartial();
    life_->alive = false;
}

void GlTextureStore::contextLost() {
    ++life_->generation;
    partial_.reset();  // its name went with the context
}

namespace {

// Texels short of full alpha in [x0, x1) × [y0, y1).
long long clearTexels(const Image& image, int x0, int y0, int x1, int y1) {
    long long n = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* row = image.row(y);
        for (int x = x0; x < x1; ++x)
            n += (row[x] >> 24) != 255 ? 1 : 0;
    }
    return n;
}

// A large rectangle of full alpha, for pictures that are opaque but for an edge or rounded
// corners (a menu's panel): from the whole picture, the side whose edge has the most
// non-opaque texels is peeled off until none is left.
void findOpaqueRect(const Image& image, GlTextureStore::Uploaded& out) {
    int x0 = 0, y0 = 0, x1 = image.width(), y1 = image.height();
    while (x0 < x1 && y0 < y1) {
        const long long top = clearTexels(image, x0, y0, x1, y0 + 1);
        const long long bottom = clearTexels(image, x0, y1 - 1, x1, y1);
        const long long left = clearTexels(image, x0, y0, x0 + 1, y1);
        const long long right = clearTexels(image, x1 - 1, y0, x1, y1);
        const long long most = std::max({top, bottom, left, right});
        if (most == 0) break;
        if (most == top) {
            ++y0;
        } else if (most == bottom) {
            --y1;
        } else if (most == left) {
            ++x0;
        } else {
            --x1;
        }
    }
    if (x0 >= x1 || y0 >= y1) return;
    out.opaqueX0 = x0;
    out.opaqueY0 = y0;
    out.opaqueX1 = x1;
    out.opaqueY1 = y1;
}

}  // namespace

GlTextureStore::Uploaded GlTextureStore::lookup(Texture& texture) {
    if (auto* handle = dynamic_cast<Handle*>(texture.handle()); handle && handle->isCurrent())
        return handle->uploaded();

    Partial partial;
    if (partial_ && partial_->texture.get() == &texture) {
        partial = *std::exchange(partial_, std::nullopt);
    } else if (!begin(texture, partial)) {
        return {};
    }
    const Image& image = *texture.pixels();
    sendRows(image, partial, image.height() - partial.rowsSent);
    return finish(texture, partial);
}

void GlTextureStore::uploadAhead(const std::vector<RefPtr<Texture>>& coming, long long texels) {
    if (partial_ && partial_->texture.expired()) dropPartial();
    for (std::size_t i = 0; !partial_ && i < coming.size(); ++i) {
        Texture& texture = *coming[i];
        if (texture.handle() || !texture.pixelsAtHand()) continue;
        Partial partial;
        if (begin(texture, partial)) partial_ = partial;
    }
    if (!partial_) return;
    Texture& texture = *partial_->texture.get();
    const Image& image = *texture.pixels();
    sendRows(image, *partial_, static_cast<int>(std::max(1LL, texels / image.width())));
    if (partial_->rowsSent < image.height()) return;
    Partial done = *std::exchange(partial_, std::nullopt);
    finish(texture, done);
}

bool GlTextureStore::begin(Texture& texture, Partial& partial) {
    const Image* image = texture.pixels();
    GLint largest = 0;
    gl::api.GetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (image && (image->width() > largest || image->height() > largest)) {
        YK_LOG_WARN("picture %s is %d x %d pixels, more than this GL draws (%d)",
                    texture.name().c_str(), image->width(), image->height(), largest);
        image = nullptr;
    }
    if (!image || image->empty()) {
        // An undecodable texture keeps a handle without a name, so it is not retried every frame.
        texture.setHandle(std::make_unique<Handle>(Uploaded{}, life_));
        return false;
    }
    partial = Partial{WeakRef<Texture>(&texture), 0, 0, 0};
    gl::api.GenTextures(1, &partial.name);
    gl::api.BindTexture(GL_TEXTURE_2D, partial.name);
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Pictures of any size: ES 2 allows that only without repeat and mipmaps.
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width(), image->height(), 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, nullptr);
    return true;
}

void GlTextureStore::sendRows(const Image& image, Partial& partial, int rows) {
    const int from = partial.rowsSent;
    const int to = std::min(image.height(), from + rows);
    if (to <= from) return;
    gl::api.BindTexture(GL_TEXTURE_2D, partial.name);
    gl::api.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::api.TexSubImage2D(GL_TEXTURE_2D, 0, 0, from, image.width(), to - from, GL_RGBA,
                          GL_UNSIGNED_BYTE, image.row(from));
    partial.clear += clearTexels(image, 0, from, image.width(), to);
    partial.rowsSent = to;
}

GlTextureStore::Uploaded GlTextureStore::finish(Texture& texture, Partial& partial) {
    const Image& image = *texture.pixels();
    Uploaded uploaded;
    uploaded.name = partial.name;
    uploaded.serial = ++uploads_;
    const long long texels = static_cast<long long>(image.width()) * image.height();
    const long long opaque = texels - partial.clear;
    uploaded.opaque = opaque == texels;
    // Only big, mostly opaque pictures are worth the search: they hide what is under them.
    if (uploaded.opaque) {
        uploaded.opaqueX1 = image.width();
        uploaded.opaqueY1 = image.height();
    } else if (image.width() >= 64 && image.height() >= 64 && opaque * 5 >= texels * 3) {
        findOpaqueRect(image, uploaded);
    }
    // The rectangle in the texture's own size, which a picture scaled down at decode has
    // kept: rounded inwards, so it never claims a texel that is not opaque.
    const Size full = texture.pixelSize();
    if (full.width != image.width() || full.height != image.height()) {
        const double sx = full.width / image.width(), sy = full.height / image.height();
        uploaded.opaqueX0 = static_cast<int>(std::ceil(uploaded.opaqueX0 * sx));
        uploaded.opaqueY0 = static_cast<int>(std::ceil(uploaded.opaqueY0 * sy));
        uploaded.opaqueX1 = static_cast<int>(std::floor(uploaded.opaqueX1 * sx));
        uploaded.opaqueY1 = static_cast<int>(std::floor(uploaded.opaqueY1 * sy));
    }
    // A picture from a file can be decoded again if the context is lost; drop the copy.
    texture.dropPixels();
    texture.setHandle(std::make_unique<Handle>(uploaded, life_));
    return uploaded;
}

void GlTextureStore::dropPartial() {
    if (partial_ && life_->alive) gl::api.DeleteTextures(1, &partial_->name);
    partial_.reset();
}

}  // namespace engine
