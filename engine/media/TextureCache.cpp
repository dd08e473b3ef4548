#include "engine/media/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"
#include "engine/media/PictureHeader.h"

namespace engine {

bool readPictureSize(const std::filesystem::path& path, Size& size, std::string& error) {
    const std::optional<PictureDimensions> header = readPictureHeader(path, error);
    if (!header) return false;
    size = {static_cast<float>(header->width), static_cast<float>(header->height)};
    return true;
}

RefPtr<Texture> TextureCache::load(std::string_view name) {
    const std::string key(name);
    if (auto it = textures_.find(key); it != textures_.end()) {
        if (Texture* texture = it->second.texture()) return RefPtr<Texture>(texture);
        textures_.erase(it);
    }
    if (failed_.count(key)) return nullptr;

    FileLookup* lookup = services().files;
    const auto path = lookup ? lookup->find(name) : std::nullopt;
    Size size;
    std::string error;
    if (!path) {
        YK_LOG_WARN("picture not found: %s", key.c_str());
    } else if (!readPictureSize(*path, size, error)) {
        YK_LOG_WARN("not a picture: %s (%s)", key.c_str(), error.c_str());
    } else {
        RefPtr<Texture> texture = Texture::fromFile(key, *path, size);
        Entry entry;
        if (size.width * size.height >= kLargePicturePixels) {
            entry.held = texture;
        } else {
            entry.kept = texture;
        }
        textures_.emplace(key, std::move(entry));
        return texture;
    }
    failed_.insert(key);
    return nullptr;
}

void TextureCache::dropHandles() {
    for (auto& [name, entry] : textures_) {
        if (Texture* texture = entry.texture()) texture->setHandle(nullptr);
    }
}

std::size_t TextureCache::size() const {
    std::size_t alive = 0;
    for (const auto& [name, entry] : textures_) {
        if (entry.texture()) ++alive;
    }
    return alive;
}

}  // namespace engine
