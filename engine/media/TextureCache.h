#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/media/Texture.h"

namespace engine {

// Pictures by file name, found through the resource lookup. A missing or undecodable picture
// gives null and one log line per name.
class TextureCache {
public:
    [[nodiscard]] RefPtr<Texture> load(std::string_view name);
    // Forgets every renderer handle (the drawing context was lost).
    void dropHandles();

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> failed_;
};

// Reads a picture's pixel size from its header, without decoding; false, with the reason in
// `error`, if it is not a PNG or JPEG picture of at most kLargestPictureSide on a side.
bool readPictureSize(const std::filesystem::path& path, Size& size, std::string& error);

}  // namespace engine
