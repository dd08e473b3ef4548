/*
 * Picks how the renderer presents frames: drawing only the changes needs a window whose last
 * picture survives the swap.
 */
#include "platform/desktop/WindowPresentation.h"

#include "backend/sdl/SdlWindow.h"

namespace yomika::desktop {

engine::GlRenderer::Presentation windowPresentation(const engine::SdlWindow& window) {
    return window.keepsFrameAfterSwap() ? engine::GlRenderer::Presentation::kept
                                        : engine::GlRenderer::Presentation::canvas;
}

}  // namespace yomika::desktop
