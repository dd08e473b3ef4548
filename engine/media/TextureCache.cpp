#include "engine/media/TextureCache.h"

#include <array>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"
#include "engine/media/PictureDecoder.h"

namespace engine {
namespace {

bool readPngHeader(const std::filesystem::path& path, Size& size) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != kSignature[i]) return false;
    }
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R')
        return false;
    auto be32 = [&](int at) {
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
               (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

}  // namespace

bool readPictureSize(const std::filesystem::path& path, Size& size) {
    if (readPngHeader(path, size)) return true;
    std::string error;
    const std::optional<Image> image = decodePictureFile(path, error);
    if (!image) return false;
    size = {static_cast<float>(image->width()), static_cast<float>(image->height())};
    return true;
}

RefPtr<Texture> TextureCache::load(std::string_view name) {
    const std::string key(name);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (failed_.count(key)) return nullptr;

    FileLookup* lookup = services().files;
    const auto path = lookup ? lookup->find(name) : std::nullopt;
    Size size;
    if (!path) {
        YK_LOG_WARN("picture not found: %s", key.c_str());
    } else if (!readPictureSize(*path, size)) {
        YK_LOG_WARN("not a picture: %s", key.c_str());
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
