#pragma once

#include <string>
#include <string_view>

#include "engine/media/Texture.h"

namespace engine {

// A picture carried inside a particle file: base64 text of the image file's bytes, which may
// be gzip-compressed. Null, with a log line naming `name`, when any step fails.
[[nodiscard]] RefPtr<Texture> decodeEmbeddedImage(std::string_view base64, std::string name);

}  // namespace engine
