/*
 * Checks that a picture's container is complete by walking its chunks or segments, without
 * decoding any pixels. Both entry points wrap their source, a byte vector or an open file, in a
 * ReadAt and pass it to isWhole, which picks the walk from the leading bytes. Each walk keeps an
 * offset and compares every stated length with the bytes that remain before moving on. Only the
 * in-memory entry point also supplies a CheckAt, so PNG check values are compared there and not
 * for files.
 */
#include "engine/media/PictureIntegrity.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>

namespace engine {
namespace {

// Reads `count` bytes at `offset` into `out`; false when the picture ends before them.
using ReadAt = std::function<bool(std::uint64_t offset, unsigned char* out, std::size_t count)>;
// The check value of `count` bytes at `offset`, already known to lie inside the picture; empty
// where the values are not checked.
using CheckAt = std::function<std::uint32_t(std::uint64_t offset, std::size_t count)>;

// Takes at most 4 bytes, since earlier ones would be shifted out: 01 02 gives 258.
std::uint32_t bigEndian(const unsigned char* p, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | p[i];
    return value;
}

// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t littleEndian(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Succeeds only on reaching IEND with its whole frame present; bytes after that chunk are not
// looked at.
bool pngIsWhole(std::uint64_t size, const ReadAt& read, const CheckAt& check, std::string& error) {
    constexpr std::uint64_t kSignature = 8, kChunkFrame = 12;  // length, type, check value
    std::uint64_t at = kSignature;
    for (int chunk = 0;; ++chunk) {
        unsigned char head[8];
        if (size < at + kChunkFrame || !read(at, head, 8)) {
            error = "a PNG cut off before its end chunk";
            return false;
        }
        const std::uint32_t length = bigEndian(head, 4);
        // The test above guarantees size >= at + 12, so this subtraction cannot wrap below zero.
        if (length > size - at - kChunkFrame) {
            error = "a PNG whose chunk " + std::to_string(chunk) + " claims " +
                    std::to_string(length) + " bytes, past the end of the file";
            return false;
        }
        // The check value covers the type and the data but not the length. For a 13-byte chunk at
        // offset 8, it is computed over 17 bytes from offset 12 and compared with the 4 bytes at
        // 29; the next chunk starts at 33.
        if (check) {
            unsigned char stated[4];
            if (!read(at + 8 + length, stated, 4) ||
                check(at + 4, 4 + std::size_t{length}) != bigEndian(stated, 4)) {
                error = "a PNG whose chunk " + std::to_string(chunk) + " fails its check value";
                return false;
            }
        }
        at += kChunkFrame + length;
        if (bigEndian(head + 4, 4) == 0x49454E44) return true;  // IEND
    }
}

// Follows the segments up to the start of scan and accepts the file there, so a cut within the
// image data itself is not reported.
bool jpegIsWhole(std::uint64_t size, const ReadAt& read, std::string& error) {
    std::uint64_t at = 2;  // after the start of image
    unsigned char marker[2];
    while (read(at, marker, 2) && marker[0] == 0xFF) {
        if (marker[1] == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        at += 2;
        // These markers stand alone with no length field, so the next marker follows at once.
        if (marker[1] == 0x01 || (marker[1] >= 0xD0 && marker[1] <= 0xD7)) continue;
        if (marker[1] == 0xD9) break;  // the end before any image data
        unsigned char length[2];
        if (!read(at, length, 2)) break;
        const std::uint32_t bytes = bigEndian(length, 2);
        // The length counts its own two bytes, hence the minimum of 2. With a marker at offset 2
        // and a length of 16, at is 4 here and the next marker is expected at 20.
        if (bytes < 2 || bytes > size - at) {
            error = "a JPEG whose segment " + std::to_string(marker[1]) + " claims " +
                    std::to_string(bytes) + " bytes, past the end of the file";
            return false;
        }
        // The scan's image data follows; its decoder ends where the file does.
        if (marker[1] == 0xDA) return true;
        at += bytes;
    }
    error = "a JPEG cut off before its image data";
    return false;
}

// A WebP is a RIFF file: "RIFF", the length of what follows, "WEBP", then chunks of a four-letter
// type, a little-endian length and the data, padded to an even length.
bool webpIsWhole(std::uint64_t size, const ReadAt& read, std::string& error) {
    constexpr std::uint64_t kRiffHeader = 12, kChunkHeader = 8;
    unsigned char head[kRiffHeader];
    if (!read(0, head, kRiffHeader) || !std::equal(head + 8, head + 12, "WEBP")) {
        error = "a RIFF file that is not a WebP picture";
        return false;
    }
    // The stated length starts counting after the first 8 bytes: 100 puts the end at 108. Bytes
    // beyond that end are ignored.
    const std::uint64_t riffEnd = 8 + littleEndian(head + 4);
    if (riffEnd > size) {
        error = "the WebP picture claims to run past the end of the file";
        return false;
    }
    std::uint64_t at = kRiffHeader;
    int chunks = 0;
    while (at < riffEnd) {
        unsigned char chunk[kChunkHeader];
        if (riffEnd - at < kChunkHeader || !read(at, chunk, kChunkHeader)) {
            error = "the WebP picture ends inside a chunk's header";
            return false;
        }
        const std::uint64_t length = littleEndian(chunk + 4);
        // The length field leaves out the padding byte: a chunk of 5 bytes takes up 6, so with its
        // header the offset moves on by 14.
        const std::uint64_t padded = length + (length & 1);
        if (padded > riffEnd - at - kChunkHeader) {
            error = "a chunk of the WebP picture runs past the end of the file";
            return false;
        }
        at += kChunkHeader + padded;
        ++chunks;
    }
    // Reached with no chunks when the stated length covers nothing past the "WEBP" tag.
    if (chunks == 0) {
        error = "the WebP picture holds no image";
        return false;
    }
    return true;
}

// The signature is read again at each shorter length because a read fails outright when the file
// has fewer bytes than asked for.
bool isWhole(std::uint64_t size, const ReadAt& read, const CheckAt& check, std::string& error) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char start[8];
    if (read(0, start, 8) && std::equal(kPng, kPng + 8, start))
        return pngIsWhole(size, read, check, error);
    if (read(0, start, 3) && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF)
        return jpegIsWhole(size, read, error);
    if (read(0, start, 4) && std::equal(start, start + 4, "RIFF")) return webpIsWhole(size, read, error);
    error = "neither a PNG, a JPEG nor a WebP picture";
    return false;
}

}  // namespace

bool pictureIsWhole(const std::vector<unsigned char>& bytes, std::string& error) {
    return isWhole(
        bytes.size(),
        [&bytes](std::uint64_t offset, unsigned char* out, std::size_t count) {
            if (offset > bytes.size() || bytes.size() - offset < count) return false;
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, out);
            return true;
        },
        [&bytes](std::uint64_t offset, std::size_t count) {
            // The inner call yields zlib's starting value, which the outer one carries over the
            // bytes. No bounds test is needed, as pngIsWhole has already read the four bytes that
            // follow this range.
            return static_cast<std::uint32_t>(
                crc32(crc32(0L, Z_NULL, 0), bytes.data() + offset, static_cast<uInt>(count)));
        },
        error);
}

bool pictureFileIsWhole(const std::filesystem::path& path, std::string& error) {
    // Opened at the end so that tellg gives the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    const auto size = static_cast<std::uint64_t>(static_cast<std::streamoff>(in.tellg()));
    return isWhole(
        size,
        [&in](std::uint64_t offset, unsigned char* out, std::size_t count) {
            // A read past the end leaves the stream in a failed state, which would make the later,
            // shorter signature reads fail too.
            in.clear();
            in.seekg(static_cast<std::streamoff>(offset));
            return static_cast<bool>(
                in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count)));
        },
        {}, error);
}

}  // namespace engine
