#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Whether a PNG, JPEG or WebP is whole as far as its structure shows, without decoding: every
// chunk of a PNG lies inside the file, up to its end chunk; every segment of a JPEG before its
// image data lies inside the file; every chunk of a WebP lies inside its RIFF length, and that
// inside the file. The decoders are never given less: a length that runs past the
// end of the file made the PNG decoder read on for ever. False with the reason in `error`.
//
// The bytes in memory, about to be decoded, are checked whole: each PNG chunk's check value
// too. A file is only walked, chunk header to chunk header, cheaply enough for the moment a
// sprite asks for it.
[[nodiscard]] bool pictureIsWhole(const std::vector<unsigned char>& bytes, std::string& error);
[[nodiscard]] bool pictureFileIsWhole(const std::filesystem::path& path, std::string& error);

}  // namespace engine
