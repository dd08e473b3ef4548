#pragma once

#include "backend/sdl/GlRenderer.h"

namespace engine {
class SdlWindow;
}

namespace yomika::desktop {

// Where the window keeps its frame after a swap, changes are drawn straight into it; elsewhere
// into the renderer's own canvas, copied to the window when anything changed.
[[nodiscard]] engine::GlRenderer::Presentation windowPresentation(const engine::SdlWindow& window);

}  // namespace yomika::desktop
