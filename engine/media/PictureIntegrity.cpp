#include "engine/media/PictureIntegrity.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

std::uint32_t bigEndian(const unsigned char* p, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | p[i];
    return value;
}

bool pngIsWhole(const std::vector<unsigned char>& bytes, std::string& error) {
    constexpr std::size_t kSignature = 8, kChunkFrame = 12;  // length, type, check value
    std::size_t at = kSignature;
    for (int chunk = 0;; ++chunk) {
        if (bytes.size() - at < kChunkFrame) {
            error = "a PNG cut off before its end chunk";
            return false;
        }
        const std::uint32_t length = bigEndian(&bytes[at], 4);
        if (length > bytes.size() - at - kChunkFrame) {
            error = "a PNG whose chunk " + std::to_string(chunk) + " claims " +
                    std::to_string(length) + " bytes, past the end of the file";
            return false;
        }
        const unsigned char* type = &bytes[at + 4];
        const uLong check = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(4 + length));
        if (check != bigEndian(type + 4 + length, 4)) {
            error = "a PNG whose chunk " + std::to_string(chunk) + " fails its check value";
            return false;
        }
        at += kChunkFrame + length;
        if (bigEndian(type, 4) == 0x49454E44) return true;  // IEND
    }
}

bool jpegIsWhole(const std::vector<unsigned char>& bytes, std::string& error) {
    std::size_t at = 2;  // after the start of image
    while (at + 2 <= bytes.size()) {
        if (bytes[at] != 0xFF) break;
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9) break;  // the end before any image data
        if (at + 2 > bytes.size()) break;
        const std::uint32_t length = bigEndian(&bytes[at], 2);
        if (length < 2 || length > bytes.size() - at) {
            error = "a JPEG whose segment " + std::to_string(marker) + " claims " +
                    std::to_string(length) + " bytes, past the end of the file";
            return false;
        }
        // The scan's image data follows; the decoder ends where the file does.
        if (marker == 0xDA) return true;
        at += length;
    }
    error = "a JPEG cut off before its image data";
    return false;
}

}  // namespace

bool pictureIsWhole(const std::vector<unsigned char>& bytes, std::string& error) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin()))
        return pngIsWhole(bytes, error);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return jpegIsWhole(bytes, error);
    error = "neither a PNG nor a JPEG picture";
    return false;
}

}  // namespace engine
