#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/media/PictureDecodeThread.h"
#include "engine/media/PicturePrefetch.h"
#include "engine/media/Texture.h"

namespace engine {

// Pictures by file name, found through the resource lookup. A missing or undecodable picture
// gives null and one log line per name.
//
// Small pictures are kept for the whole run: they are shown again and again and cost little.
// A large one (a full-screen picture, a close-up) is kept only while something holds it, so
// its pixels and its copy in the renderer go with the last node that shows it (the scene that
// used it, say); asked for again, it is read from its file anew.
//
// A large picture about to be shown can be prefetched: while the caller keeps the prefetch, its
// texture stays alive if it still is, or else its file is decoded on a thread of its own and
// the load that follows gives the texture those pixels, so the renderer does not decode them
// when it first draws it; a prefetched picture's texture is made at once, and listed as
// upcoming until the renderer has it, so the renderer can upload it ahead too.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Pictures of at least this many pixels are large.
    static constexpr float kLargePicturePixels = 512.0f * 512.0f;

    [[nodiscard]] RefPtr<Texture> load(std::string_view name);
    // Keeps a loaded picture's texture, or starts decoding one that is not loaded; inactive
    // (and nothing done) when it has failed or cannot be found: the load tells of that as ever.
    [[nodiscard]] PicturePrefetch prefetch(std::string_view name);
    // Prefetched textures still alive that no renderer has taken up yet.
    [[nodiscard]] std::vector<RefPtr<Texture>> upcoming();
    // Forgets every renderer handle (the drawing context was lost).
    void dropHandles();
    // The textures alive that the cache knows, large ones included while they are held.
    [[nodiscard]] std::size_t size() const;

private:
    struct Entry {
        RefPtr<Texture> kept;   // small pictures
        WeakRef<Texture> held;  // large ones, while something else holds them
        [[nodiscard]] Texture* texture() const { return kept ? kept.get() : held.get(); }
    };
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_set<std::string> failed_;
    // Prefetches still held by someone, until a load takes them.
    std::unordered_map<std::string, std::weak_ptr<PendingPicture>> prefetched_;
    void listUpcoming(Texture* texture);

    std::vector<WeakRef<Texture>> upcoming_;
    std::unique_ptr<PictureDecodeThread> decoder_;  // started by the first prefetch
};

// Reads a picture's pixel size from its header, without decoding; false, with the reason in
// `error`, if it is not a PNG or JPEG picture of at most kLargestPictureSide on a side.
bool readPictureSize(const std::filesystem::path& path, Size& size, std::string& error);

}  // namespace engine
