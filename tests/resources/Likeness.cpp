/*
 * Flattens two pictures of equal size to planes of luma, compares them pixel by pixel through
 * weighted local means, variances and covariance, and averages the results. pictureLikeness drives
 * it: lumaOver makes the planes, planeLikeness blurs them and their products, and blurred does the
 * windowing. The only state kept between calls is the kernel, built the first time blurred runs.
 */
#include "tests/resources/Likeness.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace yomika::testing {
namespace {

constexpr int kRadius = 5;
constexpr double kSigma = 1.5;
constexpr double kC1 = (0.01 * 255) * (0.01 * 255);
// These two terms keep the quotient defined where means and variances are zero: two all-black
// windows give kC1 * kC2 over itself, which is 1.
constexpr double kC2 = (0.03 * 255) * (0.03 * 255);

struct Plane {
    int width = 0;
    int height = 0;
    std::vector<double> values;

    Plane(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h) {}
    double& at(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
    double at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

std::array<double, 2 * kRadius + 1> gaussian() {
    std::array<double, 2 * kRadius + 1> k{};
    double sum = 0;
    for (int i = -kRadius; i <= kRadius; ++i)
        sum += k[i + kRadius] = std::exp(-i * i / (2 * kSigma * kSigma));
    // The weights must sum to 1, so that a flat plane blurs to itself and the variances taken from
    // blurred squares come out right.
    for (double& w : k)
        w /= sum;
    return k;
}

// Mirrored about the edge pixel, which is not repeated: -1 reads 1, n reads n - 2.
int mirrored(int i, int n) {
    // With n = 1 the loop below would swap i = 1 and i = -1 for ever.
    if (n == 1) return 0;
    // One reflection may not be enough when the plane is narrower than the window: for n = 3, -5
    // becomes 5, then -1, then 1.
    while (i < 0 || i >= n)
        i = i < 0 ? -i : 2 * (n - 1) - i;
    return i;
}

// The Gaussian separates, so a pass down the columns and one along the rows cost 22 reads a pixel
// instead of 121. The second pass must read the finished first one.
Plane blurred(const Plane& in) {
    static const auto kernel = gaussian();
    Plane across(in.width, in.height), out(in.width, in.height);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            double sum = 0;
            for (int i = -kRadius; i <= kRadius; ++i)
                sum += kernel[i + kRadius] * in.at(x, mirrored(y + i, in.height));
            across.at(x, y) = sum;
        }
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            double sum = 0;
            for (int i = -kRadius; i <= kRadius; ++i)
                sum += kernel[i + kRadius] * across.at(mirrored(x + i, in.width), y);
            out.at(x, y) = sum;
        }
    return out;
}

Plane product(const Plane& a, const Plane& b) {
    Plane out(a.width, a.height);
    for (std::size_t i = 0; i < out.values.size(); ++i)
        out.values[i] = a.values[i] * b.values[i];
    return out;
}

double planeLikeness(const Plane& x, const Plane& y) {
    const Plane mx = blurred(x), my = blurred(y);
    const Plane xx = blurred(product(x, x)), yy = blurred(product(y, y)),
                xy = blurred(product(x, y));
    double sum = 0;
    for (std::size_t i = 0; i < x.values.size(); ++i) {
        const double mux = mx.values[i], muy = my.values[i];
        // Variance is the mean of the squares less the square of the mean, both under the same
        // window.
        const double vx = xx.values[i] - mux * mux, vy = yy.values[i] - muy * muy;
        const double cov = xy.values[i] - mux * muy;
        sum += ((2 * mux * muy + kC1) * (2 * cov + kC2)) /
               ((mux * mux + muy * muy + kC1) * (vx + vy + kC2));
    }
    return sum / static_cast<double>(x.values.size());
}

// A pixel is A << 24 | B << 16 | G << 8 | R (Image.h).
Plane lumaOver(const engine::Image& image, double background) {
    Plane out(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const std::uint32_t* row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t p = row[x];
            const double r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
            const double alpha = (p >> 24) / 255.0;
            // Colour is weighted by alpha here, so it is taken as not yet multiplied. White at
            // alpha 128 gives 128 over black and 255 over white.
            out.at(x, y) = (0.299 * r + 0.587 * g + 0.114 * b) * alpha + background * (1.0 - alpha);
        }
    }
    return out;
}

bool opaque(const engine::Image& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.row(y)[x] >> 24) != 0xFF) return false;
    return true;
}

}  // namespace

double pictureLikeness(const engine::Image& drawn, const engine::Image& stored) {
    // planeLikeness indexes both planes by the size of the first, so sizes must agree before it
    // runs.
    if (drawn.width() != stored.width() || drawn.height() != stored.height())
        throw std::invalid_argument("pictures of different sizes");
    double worst = planeLikeness(lumaOver(drawn, 0), lumaOver(stored, 0));
    // Over black alone, a clear pixel and an opaque black one both read 0; over white they read
    // 255 and 0. For two opaque pictures the background has no weight, so the second measurement
    // is skipped.
    if (!opaque(drawn) || !opaque(stored))
        worst = std::min(worst, planeLikeness(lumaOver(drawn, 255), lumaOver(stored, 255)));
    return worst;
}

}  // namespace yomika::testing
