#pragma once

#include <memory>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"

namespace yomika::harness {

// The renderer of a harness run: the null renderer, or with `gl` the offscreen GL renderer
// (real pixels, needed for screenshots). Null with `error` set when it cannot be made.
[[nodiscard]] std::unique_ptr<engine::Renderer> makeHarnessRenderer(bool gl, engine::Size window,
                                                                    std::string& error);

}  // namespace yomika::harness
