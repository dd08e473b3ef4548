#include "harness/HarnessRenderer.h"

#include "backend/headless/NullRenderer.h"

namespace yomika::harness {

std::unique_ptr<engine::Renderer> makeHarnessRenderer(bool gl, engine::Size, std::string& error) {
    if (!gl)
        return std::make_unique<engine::NullRenderer>();
    // The offscreen GL renderer lives in backend/sdl; this build has none yet.
    error = "--render gl is not available in this build";
    return nullptr;
}

}  // namespace yomika::harness
