#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/Image.h"

namespace engine {

// Pictures are decoded at most this large on a side; a larger one is scaled down to it as it is
// decoded, its aspect kept, and drawn at its full size all the same. The game's largest
// pictures are 640 x 1400; a picture of 4096 x 4096 would otherwise hold 64 MB of pixels, and
// its texture as much again, for a screen that shows a fraction of them.
inline constexpr int kLargestDecodedSide = 2048;

// PNG, JPEG and WebP pictures, decoded into RGBA pixels. Nothing, with the reason in `error`, when
// they cannot be decoded; a picture whose header claims more than kLargestPictureSide on a
// side (PictureHeader.h) is refused before decoding.
[[nodiscard]] std::optional<Image> decodePictureFile(const std::filesystem::path& path,
                                                     std::string& error);
[[nodiscard]] std::optional<Image> decodePictureBytes(const std::vector<unsigned char>& bytes,
                                                      std::string& error);
// Sets up the PNG, JPEG and WebP decoders once, on the calling thread, before another thread
// decodes: their first use sets shared state that is only read afterwards.
void prepareDecodingOnOtherThreads();
// Frees what decoding kept for a thread other than the main one (the decoders' error text);
// that thread calls it last.
void endDecodingOnThisThread();

}  // namespace engine
