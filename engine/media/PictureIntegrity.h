#pragma once

#include <string>
#include <vector>

namespace engine {

// Whether a PNG or JPEG is whole as far as its structure shows, without decoding: every chunk
// of a PNG lies inside the file and passes its check value, up to its end chunk; every segment
// of a JPEG before its image data lies inside the file. The decoders are not given anything
// less: a length that runs past the end of the file makes them read on for ever.
// False with the reason in `error`.
[[nodiscard]] bool pictureIsWhole(const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace engine
