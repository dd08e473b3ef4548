#pragma once

#include "engine/media/Image.h"

namespace yomika::testing {

// How alike two pictures of the same size look: the structural similarity (SSIM) of their luma
// (BT.601), with an 11 × 11 Gaussian window of σ 1.5, K1 0.01, K2 0.03 and range 255, the
// edges mirrored. A picture with any transparency is judged drawn over black and over white,
// and the worse counts. 1 means identical.
//
// The resource build measures the same way when it chooses how to store each picture; this is
// a second, separate reckoning of it, over the pixels as the engine decodes them.
[[nodiscard]] double pictureLikeness(const engine::Image& drawn, const engine::Image& stored);

}  // namespace yomika::testing
