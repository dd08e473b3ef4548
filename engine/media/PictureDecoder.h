#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/Image.h"

namespace engine {

// Pictures in any format SDL_image reads (PNG, JPEG, ...), decoded into RGBA pixels. Nothing,
// with the decoder's reason in `error`, when they cannot be decoded.
[[nodiscard]] std::optional<Image> decodePictureFile(const std::filesystem::path& path,
                                                     std::string& error);
[[nodiscard]] std::optional<Image> decodePictureBytes(const std::vector<unsigned char>& bytes,
                                                      std::string& error);

}  // namespace engine
