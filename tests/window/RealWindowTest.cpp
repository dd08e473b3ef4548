// The game's window on a real X server shows exactly what drawing each frame in full shows, in
// each way the desktop game presents: with GLX (chosen first under X), where Mesa shows the
// changed rectangles of a back buffer that is never swapped; and with EGL (this program run
// again with YOMIKA_WINDOW_LIBRARY=egl), whose preserved swap keeps the frame; each with the
// renderer drawing in place and into its canvas. Each frame is read back after it is shown
// from the window's back buffer (what the next frame is drawn over) and from the X server
// (what the player sees).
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

#include "backend/sdl/Gl.h"
#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/files/FileLookup.h"
#include "engine/scene/Director.h"
#include "platform/desktop/WindowPresenter.h"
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
using Method = yomika::desktop::WindowPresenter::Method;

bool eglAsked() {
    const char* library = std::getenv("YOMIKA_WINDOW_LIBRARY");
    return library && std::string(library) == "egl";
}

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
        if (eglAsked()) options.x11Library = engine::WindowOptions::X11Library::egl;
        window_ = engine::SdlWindow::open(options);
        if (!window_) {
            failure_ = "no window on Xvfb " + xvfb_.display();
            return;
        }
        presenter_ = std::make_unique<yomika::desktop::WindowPresenter>(*window_);
    }

    static void TearDownTestSuite() {
        presenter_.reset();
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

    // What the desktop loop does after a frame: present what it changed, and forget what the
    // window shows when it is exposed.
    void presentLikeTheGame() {
        presenter_->present(*renderer_);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
                renderer_->invalidate();
        }
    }

    static inline Xvfb xvfb_;
    static inline std::string failure_;
    static inline std::unique_ptr<engine::SdlWindow> window_;
    static inline std::unique_ptr<yomika::desktop::WindowPresenter> presenter_;
    std::filesystem::path folder_;
    engine::EventCenter events_;
    std::unique_ptr<engine::FileLookup> files_;
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::optional<yomika::test::SceneKit> kit_;
};

// Mesa's GLX shows a rectangle of the back buffer alone; its EGL keeps the frame after a swap.
// Either way the desktop game then draws changes in place.
TEST_F(RealWindowTest, PresentsInTheCheapestWayTheContextOffers) {
    if (eglAsked()) {
        EXPECT_TRUE(window_->keepsFrameAfterSwap()) << whyTheFrameIsNotKept();
        EXPECT_EQ(presenter_->method(), Method::swapKept);
    } else {
        EXPECT_EQ(presenter_->method(), Method::rectangles)
            << "no GLX_MESA_copy_sub_buffer in the window's context (the log says whether GLX "
               "loaded)";
    }
    EXPECT_EQ(presenter_->drawing(), Presentation::kept);
}

TEST_F(RealWindowTest, EveryFrameShownEqualsTheSameFrameDrawnInFull) {
    // Only a kept frame can be read back after it is shown.
    ASSERT_NE(presenter_->method(), Method::swapCanvas) << whyTheFrameIsNotKept();
    const struct {
        const char* name;
        Presentation presentation;
    } presentations[] = {
        {"as the desktop game draws in this window", presenter_->drawing()},
        {"canvas, as it draws where the window does not keep its frame", Presentation::canvas},
    };
    for (const auto& [name, presentation] : presentations) {
        for (const yomika::test::DamageScene& scene : yomika::test::damageScenes()) {
            SCOPED_TRACE(std::string(scene.name) + " (" + name + ", " + presenter_->name() + ")");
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

// Only what changed goes to the display: a mark painted into the back buffer behind the
// renderer's back, away from the next frame's change, never reaches the screen.
TEST_F(RealWindowTest, OnlyTheChangedRectanglesReachTheScreen) {
    if (presenter_->method() != Method::rectangles) GTEST_SKIP() << presenter_->name();
    renderer_->setPresentation(presenter_->drawing());
    kit_->begin();
    kit_->add("room.png", kWidth / 2.0f, kHeight / 2.0f);
    kit_->a = kit_->add("creature.png", 10, 10);
    // A few frames, so the exposure of a window just mapped has come and gone.
    for (int i = 0; i < 3; ++i) {
        director_->step(1.0f / 60.0f);
        presentLikeTheGame();
    }

    engine::gl::api.Enable(GL_SCISSOR_TEST);
    engine::gl::api.Scissor(kWidth - 16, kHeight - 16, 16, 16);
    engine::gl::api.ClearColor(1, 0, 1, 1);
    engine::gl::api.Clear(GL_COLOR_BUFFER_BIT);
    engine::gl::api.Disable(GL_SCISSOR_TEST);
    kit_->a->setPosition(14, 10);
    director_->step(1.0f / 60.0f);
    ASSERT_TRUE(renderer_->lastFrameRedrawn());
    ASSERT_FALSE(renderer_->lastFrameChangedWhole());
    presentLikeTheGame();

    EXPECT_FALSE(
        yomika::test::screenIsFullDrawing(*renderer_, kWidth, kHeight, folder_ / "full.png"))
        << "the mark should still be in the back buffer";
    EXPECT_TRUE(yomika::test::pictureIsFullDrawing(windowtest::pixelsOnScreen(window_->sdlWindow()),
                                                   3, *renderer_, folder_ / "full.png"));
    renderer_->invalidate();
    kit_->begin();
}

}  // namespace
