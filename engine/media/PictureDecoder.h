#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/Image.h"

namespace engine {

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
