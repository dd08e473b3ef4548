/*
 * Builds textures from a file or from an image in memory, and decodes a file texture only when its
 * pixels are first asked for. The path tells the two kinds apart: with one, the pixels can be
 * dropped and decoded again; without one, the held image is the only source and stays.
 */
#include "engine/media/Texture.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/media/PictureDecoder.h"

namespace engine {

RefPtr<Texture> Texture::fromFile(std::string name, std::filesystem::path path, Size pixelSize,
                                  std::shared_ptr<PendingPicture> prefetched) {
    RefPtr<Texture> texture(new Texture());
    texture->prefetched_ = std::move(prefetched);
    texture->name_ = std::move(name);
    texture->path_ = std::move(path);
    texture->pixelSize_ = pixelSize;
    return texture;
}

RefPtr<Texture> Texture::fromImage(std::string name, Image image) {
    if (image.empty()) return nullptr;
    RefPtr<Texture> texture(new Texture());
    texture->name_ = std::move(name);
    texture->pixelSize_ = {static_cast<float>(image.width()), static_cast<float>(image.height())};
    texture->image_ = std::move(image);
    return texture;
}

Texture::~Texture() {
    handle_.reset();
}

const Image* Texture::pixels() {
    // With neither an image nor a path there is nothing to decode, so the answer is null without a
    // warning.
    if (!image_.empty() || path_.empty()) return image_.empty() ? nullptr : &image_;
    std::string error;
    // A prefetch is used once; after a lost context the file is decoded anew.
    std::optional<Image> decoded = prefetched_ ? std::exchange(prefetched_, nullptr)->take(error)
                                               : decodePictureFile(path_, error);
    // A failure is not remembered: the next call tries again, from the file if a prefetch was
    // spent here.
    if (!decoded || decoded->empty()) {
        YK_LOG_WARN("cannot decode picture %s: %s", name_.c_str(), error.c_str());
        return nullptr;
    }
    image_ = std::move(*decoded);
    return &image_;
}

bool Texture::pixelsAtHand() {
    return !image_.empty() || (prefetched_ && prefetched_->decoded());
}

void Texture::dropPixels() {
    if (!path_.empty()) image_ = Image();
}

}  // namespace engine
