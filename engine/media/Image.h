#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Pixels in memory, in the order GL_RGBA reads them: R, G, B, A bytes, 8 bits a channel, rows
// from the top and no padding between them. Read as one 32-bit word on this little-endian
// machine, a pixel is A << 24 | B << 16 | G << 8 | R.
class Image {
public:
    Image() = default;
    // Transparent black.
    Image(int width, int height);
    // A copy of `height` rows of `width` RGBA pixels, `pitch` bytes apart.
    [[nodiscard]] static Image copyOf(int width, int height, const void* rows, int pitch);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return pixels_.empty(); }
    // Bytes from one row to the next.
    [[nodiscard]] int pitch() const { return width_ * 4; }

    [[nodiscard]] const std::uint8_t* bytes() const {
        return reinterpret_cast<const std::uint8_t*>(pixels_.data());
    }
    [[nodiscard]] std::uint32_t* row(int y) {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    [[nodiscard]] const std::uint32_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Straight-alpha "source over" of `src` onto `dst` with its top left at (x, y); what falls
// outside `dst` is left out.
void blendOver(Image& dst, const Image& src, int x, int y);

}  // namespace engine
