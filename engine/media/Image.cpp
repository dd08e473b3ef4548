/*
 * Stores pixels as one unpadded block of 32-bit words and composites one image over another. The
 * row accessors do no bounds check, so loops over rows and columns must stay within the image.
 * copyOf takes its limits from the new image, and blendOver clips before it touches a pixel.
 */
#include "engine/media/Image.h"

#include <algorithm>
#include <cstring>

namespace engine {

// One side of zero or less makes both zero, so the size agrees with the pixel count: -1 by 5
// becomes an empty 0 by 0.
Image::Image(int width, int height)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * height_, 0) {}

Image Image::copyOf(int width, int height, const void* rows, int pitch) {
    Image image(width, height);
    if (!rows) return image;
    for (int y = 0; y < image.height_; ++y) {
        // Copies the pixels only, dropping any row padding: width 3 with a pitch of 16 copies 12
        // bytes.
        std::memcpy(image.row(y),
                    static_cast<const std::uint8_t*>(rows) + static_cast<std::size_t>(y) * pitch,
                    static_cast<std::size_t>(image.width_) * 4);
    }
    return image;
}

void blendOver(Image& dst, const Image& src, int x, int y) {
    // With x = -3 the loop starts at column 0 and reads source column 3; without overlap it does
    // not run.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst.width(), x + src.width());
    const int y1 = std::min(dst.height(), y + src.height());
    for (int row = y0; row < y1; ++row) {
        std::uint32_t* out = dst.row(row);
        const std::uint32_t* in = src.row(row - y);
        for (int col = x0; col < x1; ++col) {
            const std::uint32_t s = in[col - x];
            const std::uint32_t sa = s >> 24;
            if (sa == 0) continue;
            const std::uint32_t d = out[col];
            const std::uint32_t da = d >> 24;
            if (sa == 255 || da == 0) {
                out[col] = s;
                continue;
            }
            // Alphas and channels in 0..255; the result's alpha is sa + da (1 - sa).
            const std::uint32_t backWeight = da * (255 - sa) / 255;
            // White at alpha 128 over opaque black: backWeight is 127, oa 255, and each channel
            // (255 * 128 + 127) / 255 = 128. Since sa is at least 1 here, oa cannot be zero as a
            // divisor.
            const std::uint32_t oa = sa + backWeight;
            std::uint32_t result = oa << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                const std::uint32_t c = (sc * sa + dc * backWeight + oa / 2) / oa;
                result |= std::min<std::uint32_t>(c, 255) << shift;
            }
            out[col] = result;
        }
    }
}

}  // namespace engine
