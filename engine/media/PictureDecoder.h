#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/Image.h"

namespace engine {

// PNG and JPEG pictures, decoded into RGBA pixels. Nothing, with the reason in `error`, when
// they cannot be decoded; a picture whose header claims more than kLargestPictureSide on a
// side (PictureHeader.h) is refused before decoding.
[[nodiscard]] std::optional<Image> decodePictureFile(const std::filesystem::path& path,
                                                     std::string& error);
[[nodiscard]] std::optional<Image> decodePictureBytes(const std::vector<unsigned char>& bytes,
                                                      std::string& error);

}  // namespace engine
