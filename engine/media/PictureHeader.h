#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The largest picture the engine decodes, on either side. The game's largest pictures are
// 640 × 1400; a header that claims more is refused before a single pixel is allocated, so a
// tiny file cannot make the game grow by gigabytes.
inline constexpr int kLargestPictureSide = 4096;

struct PictureDimensions {
    int width = 0;
    int height = 0;
};

// The size a PNG (its IHDR), a JPEG (its first frame header) or a WebP (its first chunk) claims,
// read without decoding.
// Nothing, with the reason in `error`, for anything else, for a header that names no size,
// and for a size beyond kLargestPictureSide (the reason then states the claimed size).
[[nodiscard]] std::optional<PictureDimensions> readPictureHeader(
    const std::vector<unsigned char>& bytes, std::string& error);
[[nodiscard]] std::optional<PictureDimensions> readPictureHeader(const std::filesystem::path& path,
                                                                 std::string& error);

}  // namespace engine
