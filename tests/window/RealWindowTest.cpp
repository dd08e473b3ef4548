// The game's window on a real X server shows exactly what drawing each frame in full shows: in
// the presentation the desktop game picks where the window keeps its frame after a swap (drawn
// in place) and in the canvas it falls back to elsewhere. Each frame is read back after the swap
// from the window's back buffer (with a preserved swap, the frame just shown: what the next
// frame is drawn over) and from the X server (what the player sees).
#include <EGL/egl.h>
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/files/FileLookup.h"
#include "engine/scene/Director.h"
#include "platform/desktop/WindowPresentation.h"
#include "tests/support/DamageScenes.h"
#include "tests/window/ScreenPixels.h"
#include "tests/window/Xvfb.h"

// SDL's X11 video starts D-Bus, which loses a block of its own on the way; nothing of ours is
// in that stack.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using yomika::test::Xvfb;

using Presentation = engine::GlRenderer::Presentation;

constexpr int kWidth = 64;
constexpr int kHeight = 96;

// Why the window's surface does not keep its frame, from what EGL says of it.
std::string whyTheFrameIsNotKept() {
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE)
        return "the window's context is not EGL's: SDL fell back to GLX, which cannot keep a "
               "frame after a swap (the log line above says why EGL did not load)";
    const std::string vendor = std::string(" (EGL ") + eglQueryString(display, EGL_VENDOR) + " " +
                               eglQueryString(display, EGL_VERSION) + ")";
    EGLint id = 0;
    eglQuerySurface(display, surface, EGL_CONFIG_ID, &id);
    const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    EGLint types = 0;
    if (eglChooseConfig(display, wanted, &config, 1, &found) && found == 1)
        eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &types);
    if (!(types & EGL_SWAP_BEHAVIOR_PRESERVED_BIT))
        return "the EGL config of the window (id " + std::to_string(id) +
               ") offers no preserved swap (EGL_SWAP_BEHAVIOR_PRESERVED_BIT)" + vendor;
    EGLint behaviour = 0;
    eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour);
    return "the config offers a preserved swap, yet the surface's swap behaviour is " +
           (behaviour == EGL_BUFFER_DESTROYED ? std::string("EGL_BUFFER_DESTROYED")
                                              : std::to_string(behaviour)) +
           vendor;
}

class RealWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!xvfb_.start(failure_)) return;
        setenv("DISPLAY", xvfb_.display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("LP_NUM_THREADS", "2", 0);
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        options.vsync = false;
        window_ = engine::SdlWindow::open(options);
        if (!window_) failure_ = "no window on Xvfb " + xvfb_.display();
    }

    static void TearDownTestSuite() {
        window_.reset();
        xvfb_.stop();
    }

    void SetUp() override {
        ASSERT_NE(window_, nullptr) << failure_;
        ASSERT_EQ(window_->pixelWidth(), kWidth);
        ASSERT_EQ(window_->pixelHeight(), kHeight);
        folder_ =
            std::filesystem::temp_directory_path() / ("yomika-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        yomika::test::writeDamagePictures(folder_);
        files_ = std::make_unique<engine::FileLookup>(std::vector{folder_});
        engine::services().events = &events_;
        engine::services().files = files_.get();
        director_ = std::make_unique<engine::Director>(engine::Size{kWidth, kHeight});
        renderer_ = engine::GlRenderer::create({kWidth, kHeight}, kWidth, kHeight);
        ASSERT_NE(renderer_, nullptr);
        director_->setRenderer(renderer_.get());
        kit_.emplace(*director_, engine::Size{kWidth, kHeight});
        kit_->scene = engine::Scene::create();
        director_->runWithScene(kit_->scene);
    }

    void TearDown() override {
        kit_.reset();
        director_.reset();
        renderer_.reset();
        engine::services().events = nullptr;
        engine::services().files = nullptr;
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // What the desktop loop does after a frame: present it if it was drawn, and forget what
    // the window shows when it is exposed.
    void presentLikeTheGame() {
        if (renderer_->lastFrameRedrawn()) window_->present();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
                renderer_->invalidate();
        }
    }

    static inline Xvfb xvfb_;
    static inline std::string failure_;
    static inline std::unique_ptr<engine::SdlWindow> window_;
    std::filesystem::path folder_;
    engine::EventCenter events_;
    std::unique_ptr<engine::FileLookup> files_;
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::optional<yomika::test::SceneKit> kit_;
};

// Mesa offers a preserved swap under X; the desktop game then draws changes in place.
TEST_F(RealWindowTest, KeepsItsFrameAfterASwap) {
    EXPECT_TRUE(window_->keepsFrameAfterSwap()) << whyTheFrameIsNotKept();
    EXPECT_EQ(yomika::desktop::windowPresentation(*window_), Presentation::kept);
}

TEST_F(RealWindowTest, EveryFrameShownEqualsTheSameFrameDrawnInFull) {
    // Only a kept frame can be read back after the swap that showed it.
    ASSERT_TRUE(window_->keepsFrameAfterSwap()) << whyTheFrameIsNotKept();
    const struct {
        const char* name;
        Presentation presentation;
    } presentations[] = {
        {"as the desktop game draws in this window", yomika::desktop::windowPresentation(*window_)},
        {"canvas, as it draws where the window does not keep its frame", Presentation::canvas},
    };
    for (const auto& [name, presentation] : presentations) {
        for (const yomika::test::DamageScene& scene : yomika::test::damageScenes()) {
            SCOPED_TRACE(std::string(scene.name) + " (" + name + ")");
            renderer_->setPresentation(presentation);
            yomika::test::playDamageScene(*kit_, *renderer_, scene, [&](int i) {
                presentLikeTheGame();
                EXPECT_TRUE(yomika::test::screenIsFullDrawing(*renderer_, kWidth, kHeight,
                                                              folder_ / "full.png"))
                    << "back buffer, frame " << i;
                // And the server got it: no alpha there.
                EXPECT_TRUE(yomika::test::pictureIsFullDrawing(
                    windowtest::pixelsOnScreen(window_->sdlWindow()), 3, *renderer_,
                    folder_ / "full.png"))
                    << "on the screen, frame " << i;
            });
        }
    }
}

}  // namespace
