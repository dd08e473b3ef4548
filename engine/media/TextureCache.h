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

// Reads a picture's pixel size, from the PNG header where possible; false if it is not a
// picture SDL_image can decode.
bool readPictureSize(const std::filesystem::path& path, Size& size);

}  // namespace engine
