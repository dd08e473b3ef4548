/*
 * Shares one live texture per picture name and remembers the names that failed. load() tries the
 * live textures, then the failed names, then the file lookup; it reads only the size and leaves
 * the decoding to the texture. prefetch() starts the decoding first and then goes through load(),
 * which finds the pending picture in prefetched_. Large textures, pending pictures and the
 * upcoming list are held weakly, so what they point to may be gone and is tested before use.
 */
#include "engine/media/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"
#include "engine/media/PictureHeader.h"
#include "engine/media/PictureIntegrity.h"

namespace engine {

// `size` is written only when both the header and the structure check pass.
bool readPictureSize(const std::filesystem::path& path, Size& size, std::string& error) {
    const std::optional<PictureDimensions> header = readPictureHeader(path, error);
    if (!header || !pictureFileIsWhole(path, error)) return false;
    size = {static_cast<float>(header->width), static_cast<float>(header->height)};
    return true;
}

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

RefPtr<Texture> TextureCache::load(std::string_view name) {
    const std::string key(name);
    if (auto it = textures_.find(key); it != textures_.end()) {
        if (Texture* texture = it->second.texture()) return RefPtr<Texture>(texture);
        // A large texture nobody holds any more leaves an expired entry. It has to go, since the
        // emplace below does not replace an existing key.
        textures_.erase(it);
    }
    // A name that failed is not looked up again, which also keeps it to one log line.
    if (failed_.count(key)) return nullptr;

    FileLookup* lookup = services().files;
    const auto path = lookup ? lookup->find(name) : std::nullopt;
    std::shared_ptr<PendingPicture> prefetched;
    if (auto it = prefetched_.find(key); it != prefetched_.end()) {
        prefetched = it->second.lock();
        prefetched_.erase(it);
        // The lookup may now find another file than when the prefetch began; pixels of a different
        // path are not used.
        if (prefetched && (!path || prefetched->path() != *path)) prefetched.reset();
    }
    Size size;
    std::string error;
    if (!path) {
        YK_LOG_WARN("picture not found: %s", key.c_str());
    } else if (!readPictureSize(*path, size, error)) {
        YK_LOG_WARN("not a picture: %s (%s)", key.c_str(), error.c_str());
    } else {
        RefPtr<Texture> texture = Texture::fromFile(key, *path, size, std::move(prefetched));
        Entry entry;
        // The area decides, not the sides: 1024 × 256 is 262144 and large, 511 × 512 is 261632 and
        // kept.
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

PicturePrefetch TextureCache::prefetch(std::string_view name) {
    const std::string key(name);
    if (auto it = textures_.find(key); it != textures_.end()) {
        if (Texture* texture = it->second.texture()) {
            listUpcoming(texture);
            return PicturePrefetch(RefPtr<Texture>(texture));
        }
    }
    if (failed_.count(key)) return {};
    if (auto it = prefetched_.find(key); it != prefetched_.end()) {
        if (auto pending = it->second.lock()) return PicturePrefetch(std::move(pending));
    }
    std::erase_if(prefetched_, [](const auto& entry) { return entry.second.expired(); });

    FileLookup* lookup = services().files;
    const auto path = lookup ? lookup->find(name) : std::nullopt;
    if (!path) return {};
    auto pending = std::make_shared<PendingPicture>(*path);
    if (!decoder_) decoder_ = std::make_unique<PictureDecodeThread>();
    decoder_->decode(pending);
    // Must be entered before load() runs, which finds it under the same key and hands it to the
    // new texture.
    prefetched_[key] = pending;
    // The texture takes the pending pixels; held by the prefetch alone, it goes with it.
    RefPtr<Texture> texture = load(name);
    // A file that is no picture fails the load as ever; the prefetch of a file found is kept.
    if (!texture) return PicturePrefetch(std::move(pending));
    listUpcoming(texture.get());
    return PicturePrefetch(std::move(texture));
}

void TextureCache::listUpcoming(Texture* texture) {
    // A texture with a handle is already with the renderer and has nothing to wait for.
    if (texture->handle()) return;
    for (const WeakRef<Texture>& listed : upcoming_) {
        if (listed.get() == texture) return;
    }
    upcoming_.emplace_back(texture);
}

std::vector<RefPtr<Texture>> TextureCache::upcoming() {
    // expired() is asked first, so that get() is not null when its handle is read.
    std::erase_if(upcoming_, [](const WeakRef<Texture>& texture) {
        return texture.expired() || texture.get()->handle();
    });
    std::vector<RefPtr<Texture>> alive;
    alive.reserve(upcoming_.size());
    for (const WeakRef<Texture>& texture : upcoming_)
        alive.push_back(texture.lock());
    return alive;
}

void TextureCache::dropHandles() {
    for (auto& [name, entry] : textures_) {
        if (Texture* texture = entry.texture()) texture->setHandle(nullptr);
    }
}

std::size_t TextureCache::size() const {
    std::size_t alive = 0;
    // Expired entries stay until their name is loaded again, so the map's own size would count too
    // many.
    for (const auto& [name, entry] : textures_) {
        if (entry.texture()) ++alive;
    }
    return alive;
}

}  // namespace engine
