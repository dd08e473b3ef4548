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
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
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
        textures_.emplace(key, texture);
        return texture;
    }
    failed_.insert(key);
    return nullptr;
}

void TextureCache::dropHandles() {
    for (auto& [name, texture] : textures_)
        texture->setHandle(nullptr);
}

}  // namespace engine
