/*
 * Gives the render tests a real GL window, a small running scene and a way to read back what was
 * drawn. The window is opened once for a suite, while the picture folder, director, renderer and
 * scene are made anew for each test. A test writes its pictures, adds nodes to the scene, draws a
 * frame and then looks at pixels of the copy kept from that frame. Coordinates count from the
 * bottom left, as in the scene.
 */
#include "RenderFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "backend/sdl/Gl.h"
#include "backend/sdl/PictureFile.h"
#include "tests/support/Pictures.h"

namespace rendertest {
namespace {

// The channels are narrowed to 8 bits, so they must lie in 0 to 255 to survive.
SDL_Color toSdl(Pixel p) {
    return {static_cast<Uint8>(p.r), static_cast<Uint8>(p.g), static_cast<Uint8>(p.b),
            static_cast<Uint8>(p.a)};
}

}  // namespace

void RenderTest::SetUpTestSuite() {
    // Mesa's software rasteriser; two threads are plenty for windows this small.
    setenv("LP_NUM_THREADS", "2", 0);
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.offscreen = true;
    window_ = engine::SdlWindow::open(options);
}

void RenderTest::TearDownTestSuite() {
    window_.reset();
}

void RenderTest::SetUp() {
    ASSERT_NE(window_, nullptr) << "no offscreen GL window";
    // The process number and the test's name keep test programs that run at the same time out of
    // each other's pictures.
    folder_ = std::filesystem::temp_directory_path() /
              ("yomika-render-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    files_ = std::make_unique<engine::FileLookup>(std::vector{folder_});
    // The services hold plain pointers to what the fixture owns; TearDown() has to clear them.
    engine::services().events = &events_;
    engine::services().files = files_.get();
    director_ = std::make_unique<engine::Director>(engine::Size{kWidth, kHeight});
    renderer_ = engine::GlRenderer::create({kWidth, kHeight}, window_->pixelWidth(),
                                           window_->pixelHeight());
    ASSERT_NE(renderer_, nullptr);
    director_->setRenderer(renderer_.get());
    scene_ = engine::Scene::create();
    director_->runWithScene(scene_);
}

void RenderTest::TearDown() {
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = nullptr;
    // The scene goes first and the renderer last, because the director was given a raw pointer to
    // the renderer. The services are cleared only afterwards, so destructors still find them.
    scene_.reset();
    director_.reset();
    renderer_.reset();
    engine::services().events = nullptr;
    engine::services().files = nullptr;
    std::filesystem::remove_all(folder_);
}

void RenderTest::drawFrame() {
    // A fixed time step makes animations advance equally on fast and slow machines.
    director_->step(1.0f / 60.0f);
    if (frame_) SDL_FreeSurface(frame_);
    // The fixture owns this copy and frees it at the next frame or in TearDown(). Changes made to
    // the scene after this do not show in pixelAt() until another frame is drawn.
    frame_ = engine::readFramebuffer(window_->pixelWidth(), window_->pixelHeight());
}

Pixel RenderTest::pixelAt(int x, int y) {
    if (!frame_ || x < 0 || y < 0 || x >= frame_->w || y >= frame_->h) return {-1, -1, -1, -1};
    // The surface has its top row first, so y is turned over: in a frame 96 high, y 5 is row 90.
    // Rows are stepped by the pitch, which may be larger than the width times 4.
    const auto* row = static_cast<const std::uint8_t*>(frame_->pixels) +
                      static_cast<std::size_t>(frame_->h - 1 - y) * frame_->pitch;
    const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The right and top limits are not included, so 0 to 10 looks at ten columns. Places outside the
// frame still reach the test function, with -1 in every channel.
int RenderTest::countPixels(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& lit) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            count += lit(pixelAt(x, y)) ? 1 : 0;
    }
    return count;
}

void RenderTest::makePicture(const std::string& name, int w, int h, Pixel colour, int border) {
    yomika::test::makePicture(folder_, name, w, h, toSdl(colour), border);
}

void RenderTest::makeSplitPicture(const std::string& name, int w, int h, Pixel left, Pixel right) {
    yomika::test::makeSplitPicture(folder_, name, w, h, toSdl(left), toSdl(right));
}

::testing::AssertionResult near(Pixel actual, Pixel expected, int tolerance) {
    // Alpha is not compared, so an expected colour's fourth value has no effect here.
    auto close = [&](int a, int e) { return std::abs(a - e) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not near ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

engine::Image filledImage(int w, int h, Pixel colour) {
    engine::Image image(w, h);
    // Red goes in the lowest byte and alpha in the highest: {10, 200, 10, 255} becomes 0xFF0AC80A.
    const auto word =
        static_cast<std::uint32_t>(colour.a) << 24 | static_cast<std::uint32_t>(colour.b) << 16 |
        static_cast<std::uint32_t>(colour.g) << 8 | static_cast<std::uint32_t>(colour.r);
    for (int y = 0; y < image.height(); ++y)
        std::fill(image.row(y), image.row(y) + image.width(), word);
    return image;
}

}  // namespace rendertest
