/*
 * Builds the renderer for a harness run. Without GL that is a null renderer; with GL an offscreen
 * window is opened first, a GL renderer is created for its pixel size, and a wrapper takes
 * ownership of both. The wrapper forwards the calls to the GL renderer and adds the end-of-frame
 * step that a presenting window would otherwise cause.
 */
#include "harness/HarnessRenderer.h"

#include "backend/headless/NullRenderer.h"
#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/SdlWindow.h"

namespace yomika::harness {
namespace {

// The GL renderer drawing into a window that no screen shows. The window (and its context)
// must outlive the renderer, so both live here, the renderer going first.
class OffscreenGlRenderer final : public engine::Renderer {
public:
    OffscreenGlRenderer(std::unique_ptr<engine::SdlWindow> window,
                        std::unique_ptr<engine::GlRenderer> renderer)
        : window_(std::move(window)), renderer_(std::move(renderer)) {}
    // Members would already be destroyed in reverse order of declaration, renderer first. The
    // explicit reset keeps that order even if the two fields are swapped.
    ~OffscreenGlRenderer() override { renderer_.reset(); }

    void renderFrame(const engine::FrameContents& frame) override {
        renderer_->renderFrame(frame);
        // No screen presents these frames, so nothing else would hand them to the driver.
        if (renderer_->lastFrameRedrawn()) renderer_->finishFrame();
    }
    void prepareAhead(const std::vector<engine::RefPtr<engine::Texture>>& upcoming) override {
        renderer_->prepareAhead(upcoming);
    }
    [[nodiscard]] std::size_t drawCallsLastFrame() const override {
        return renderer_->drawCallsLastFrame();
    }
    bool saveNodeImage(engine::Node& root, const std::filesystem::path& file) override {
        return renderer_->saveNodeImage(root, file);
    }
    bool saveLastFrame(const std::filesystem::path& file) override {
        return renderer_->saveLastFrame(file);
    }

private:
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::GlRenderer> renderer_;
};

}  // namespace

std::unique_ptr<engine::Renderer> makeHarnessRenderer(bool gl, engine::Size window,
                                                      std::string& error) {
    // The null renderer needs no window, so the size is ignored and this path cannot report an
    // error.
    if (!gl) return std::make_unique<engine::NullRenderer>();
    engine::WindowOptions options;
    options.width = static_cast<int>(window.width);
    options.height = static_cast<int>(window.height);
    options.offscreen = true;
    options.resizable = false;
    // With vsync on, frames could be held to the display's refresh rate.
    options.vsync = false;
    std::unique_ptr<engine::SdlWindow> offscreen = engine::SdlWindow::open(options);
    if (!offscreen) {
        error = "--render gl: no offscreen GL context could be made";
        return nullptr;
    }
    // The window has to be open by now, as its context is what the renderer draws with. Both sizes
    // are passed because the pixel size can differ from the requested one on high-density
    // displays.
    std::unique_ptr<engine::GlRenderer> renderer =
        engine::GlRenderer::create(window, offscreen->pixelWidth(), offscreen->pixelHeight());
    if (!renderer) {
        error = "--render gl: the GL renderer could not start";
        // Returning here also closes the window opened above, since its unique_ptr still owns it.
        return nullptr;
    }
    return std::make_unique<OffscreenGlRenderer>(std::move(offscreen), std::move(renderer));
}

}  // namespace yomika::harness
