/*
 * Turns base64 text into a texture in up to four steps: base64 to bytes, inflation if the bytes
 * start with the gzip mark, picture decoding, then texture creation. A step runs only when the one
 * before it succeeded; a failure in the first three logs the name and gives null.
 */
#include "engine/particles/EmbeddedImage.h"

#include <zlib.h>

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/PictureDecoder.h"
#include "engine/particles/Base64.h"

namespace engine {
namespace {

// A particle picture is a few kilobytes; anything inflating past this is not one.
constexpr std::size_t kMaxInflated = 32u << 20;

// Inflates into a 64 KiB chunk and appends what was filled, until zlib reports the end of the
// stream. Only that status counts as success; leaving the loop with another one gives nullopt,
// after inflateEnd has freed zlib's state.
std::optional<std::vector<unsigned char>> gunzip(const std::vector<unsigned char>& packed) {
    z_stream z{};
    // 15 + 32: full window, and accept both gzip and zlib headers.
    if (inflateInit2(&z, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<unsigned char> out;
    std::vector<unsigned char> chunk(64 * 1024);
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - z.avail_out));
        // Tested after the append, so the output can pass the limit by at most one chunk before it
        // is refused.
        if (out.size() > kMaxInflated) {
            status = Z_MEM_ERROR;
            break;
        }
        // A full chunk with no input left is no error yet: zlib may still hold output, so the loop
        // goes round again.
        if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            status = Z_BUF_ERROR;  // input ended before the stream did
            break;
        }
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace

RefPtr<Texture> decodeEmbeddedImage(std::string_view base64, std::string name) {
    auto bytes = decodeBase64(base64);
    if (!bytes || bytes->empty()) {
        YK_LOG_WARN("%s: embedded picture is not base64", name.c_str());
        return nullptr;
    }
    // 0x1F 0x8B opens a gzip stream; other bytes go to the picture decoder as they are.
    if (bytes->size() >= 2 && (*bytes)[0] == 0x1F && (*bytes)[1] == 0x8B) {
        auto inflated = gunzip(*bytes);
        if (!inflated) {
            YK_LOG_WARN("%s: embedded picture does not inflate", name.c_str());
            return nullptr;
        }
        bytes = std::move(inflated);
    }
    std::string error;
    std::optional<Image> image = decodePictureBytes(*bytes, error);
    if (!image) {
        YK_LOG_WARN("%s: embedded picture does not decode: %s", name.c_str(), error.c_str());
        return nullptr;
    }
    return Texture::fromImage(std::move(name), std::move(*image));
}

}  // namespace engine
