#include "engine/media/PictureHeader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {

// Reads `count` bytes at `offset`; false when the picture ends before them.
using ReadAt = std::function<bool(std::uint64_t offset, unsigned char* out, std::size_t count)>;

// Most significant byte first: 00 00 02 80 gives 2 * 256 + 128 = 640. At most four bytes fit the
// result.
std::uint32_t bigEndian(const unsigned char* p, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | p[i];
    return value;
}

// A size as the header states it, before it is checked.
struct Claimed {
    // Wide enough for the full unsigned 32 bits a PNG can state, so a huge claim stays positive
    // and is caught by the limit.
    std::int64_t width;
    std::int64_t height;
};

std::optional<Claimed> readPng(const ReadAt& read, std::string& error) {
    // Signature, then the IHDR chunk, which must come first: length, type, width, height.
    std::array<unsigned char, 24> header{};
    // The eight signature bytes and the four of the chunk length put the type at 12, the width at
    // 16 and the height at 20.
    if (!read(0, header.data(), header.size()) || bigEndian(&header[12], 4) != 0x49484452) {
        error = "a PNG without its header chunk";
        return std::nullopt;
    }
    return Claimed{bigEndian(&header[16], 4), bigEndian(&header[20], 4)};
}

// Start of frame markers: C0 to CF but for C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic coding conditions).
bool isFrameHeader(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<Claimed> readJpeg(const ReadAt& read, std::string& error) {
    std::uint64_t at = 2;  // after the start of image
    // A picture has a handful of segments before its frame header; give up after many.
    for (int segment = 0; segment < 1024; ++segment) {
        unsigned char marker[2];
        if (!read(at, marker, 2) || marker[0] != 0xFF) break;
        if (marker[1] == 0xFF) {  // fill byte
            // Fill bytes may repeat before a marker; each one uses up a pass of the loop.
            ++at;
            continue;
        }
        at += 2;
        // These markers stand alone, with no length after them to skip.
        if (marker[1] == 0x01 || (marker[1] >= 0xD0 && marker[1] <= 0xD7)) continue;
        // A second start of image, the end of the image or the start of a scan: no frame header is
        // looked for beyond these.
        if (marker[1] == 0xD8 || marker[1] == 0xD9 || marker[1] == 0xDA) break;
        unsigned char length[2];
        if (!read(at, length, 2)) break;
        const std::uint32_t size = bigEndian(length, 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (size < 2) break;
        if (isFrameHeader(marker[1])) {
            // Length, precision, height, width.
            unsigned char frame[5];
            // Seven is two bytes of length, one of precision and two each for height and width.
            if (size < 7 || !read(at + 2, frame, 5)) break;
            return Claimed{bigEndian(&frame[3], 2), bigEndian(&frame[1], 2)};
        }
        // Lands on the next marker: a first segment has its length at offset 4, and a length of 16
        // leads to 20.
        at += size;
    }
    error = "a JPEG without a frame header";
    return std::nullopt;
}

std::uint32_t littleEndian(const unsigned char* p, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// RIFF, its size, WEBP, then the first chunk: a lossy frame (VP8), a lossless one (VP8L) or
// the extended header (VP8X) that states the canvas of what follows.
std::optional<Claimed> readWebp(const ReadAt& read, std::string& error) {
    // What each chunk needs: up to its size fields (lossless ones end five bytes in).
    std::array<unsigned char, 30> header{};
    const auto has = [&](std::size_t count) { return read(0, header.data(), count); };
    const auto chunk = [&](const char* name) { return std::equal(name, name + 4, &header[12]); };
    if (has(16) && chunk("VP8 ") && has(30) && header[23] == 0x9D && header[24] == 0x01 &&
        header[25] == 0x2A)
        return Claimed{littleEndian(&header[26], 2) & 0x3FFF,
                       littleEndian(&header[28], 2) & 0x3FFF};
    if (has(16) && chunk("VP8L") && has(25) && header[20] == 0x2F) {
        const std::uint32_t bits = littleEndian(&header[21], 4);
        return Claimed{(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
    }
    if (has(16) && chunk("VP8X") && has(30))
        return Claimed{std::int64_t{littleEndian(&header[24], 3)} + 1,
                       std::int64_t{littleEndian(&header[27], 3)} + 1};
    error = "a WebP without a frame header";
    return std::nullopt;
}

std::optional<PictureDimensions> readHeader(const ReadAt& read, std::string& error) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<unsigned char, 12> start{};
    std::optional<Claimed> size;
    if (read(0, start.data(), 8) && std::equal(kPng, kPng + 8, start.begin())) {
        size = readPng(read, error);
    } else if (read(0, start.data(), 3) && start[0] == 0xFF && start[1] == 0xD8 &&
               start[2] == 0xFF) {
        size = readJpeg(read, error);
    } else if (read(0, start.data(), 12) && std::equal(start.begin(), start.begin() + 4, "RIFF") &&
               std::equal(start.begin() + 8, start.end(), "WEBP")) {
        size = readWebp(read, error);
    } else {
        error = "neither a PNG, a JPEG nor a WebP picture";
        return std::nullopt;
    }
    if (!size) return std::nullopt;
    if (size->width <= 0 || size->height <= 0) {
        error = "the header names no size";
        return std::nullopt;
    }
    if (size->width > kLargestPictureSide || size->height > kLargestPictureSide) {
        error = "the header claims " + std::to_string(size->width) + "x" +
                std::to_string(size->height) + " pixels, more than " +
                std::to_string(kLargestPictureSide) + "x" + std::to_string(kLargestPictureSide);
        return std::nullopt;
    }
    return PictureDimensions{static_cast<int>(size->width), static_cast<int>(size->height)};
}

}  // namespace

std::optional<PictureDimensions> readPictureHeader(const std::vector<unsigned char>& bytes,
                                                   std::string& error) {
    return readHeader(
        [&bytes](std::uint64_t offset, unsigned char* out, std::size_t count) {
            // The offset is compared first because the unsigned subtraction would wrap for an
            // offset past the end.
            if (offset > bytes.size() || bytes.size() - offset < count) return false;
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, out);
            return true;
        },
        error);
}

std::optional<PictureDimensions> readPictureHeader(const std::filesystem::path& path,
                                                   std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    return readHeader(
        [&in](std::uint64_t offset, unsigned char* out, std::size_t count) {
            // A short read leaves the stream failed, and seeking would then fail too. A five-byte
            // file fails the eight-byte read but must still answer the three-byte one.
            in.clear();
            in.seekg(static_cast<std::streamoff>(offset));
            return static_cast<bool>(
                in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count)));
        },
        error);
}

}  // namespace engine
