/*
 * Builds the harness inside the test process: recording audio and host, a virtual clock, a
 * renderer, the engine runtime, and over them a session and a script runner. run() launches the
 * application the first time and then feeds a script to the runner, whose output collects in a
 * string that lines() parses. Pieces are made in order of dependence and taken down in reverse.
 */
#include "tests/harness/HarnessFixture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Services.h"
#include "game/HostCallbacks.h"
#include "tests/support/JsonLines.h"

namespace yomika::harness::test {
namespace {

// The audio and host recorders are built before the runtime, so this can be called with no
// director yet; the time is then 0.
double gameTime() {
    const engine::Director* director = engine::Director::current();
    return director ? director->gameTime() : 0.0;
}

}  // namespace

bool TestApplication::applicationDidFinishLaunching() {
    engine::Director& director = *engine::Director::current();
    director.setContentScaleFactor(640.0f / director.windowSize().width);
    director.runWithScene(makeScene());
    return true;
}

void TestApplication::applicationDidEnterBackground() {
    engine::Director::current()->stopAnimation();
    calls.push_back("background@" + std::to_string(engine::clock().now()));
}

void TestApplication::applicationWillEnterForeground() {
    engine::Director::current()->startAnimation();
    calls.push_back("foreground@" + std::to_string(engine::clock().now()));
}

HarnessFixture::HarnessFixture() : audio_(gameTime), host_(gameTime) {
    // Installed before the runtime exists and removed after it is gone, so the host is in place
    // for the runtime's whole life.
    installHost(&host_);
    engine::Runtime::Options options;
    options.windowSize = {540, 960};
    options.dataDir = data_.path();
    options.resourceOverride = resources_.path();
    options.renderer = &renderer_;
    options.audio = &audio_;
    options.clock = &clock_;
    runtime_ = std::make_unique<engine::Runtime>(options);
    session_ = std::make_unique<HarnessSession>(HarnessSession::over(
        *runtime_, application_, clock_, audio_, host_, renderer_, false, out_));
    runner_ = std::make_unique<ScriptRunner>(*session_);
}

HarnessFixture::~HarnessFixture() {
    runner_.reset();
    session_.reset();
    runtime_.reset();
    // These callbacks are shared by the whole process, so a function left here would still be set
    // for the next test.
    hostCallbacks().setFinishGame({});
    hostCallbacks().setTwitterTokenSave({});
    installHost(nullptr);
}

int HarnessFixture::run(const std::string& script) {
    // Launching waits for the first script so that a test can still replace makeScene after
    // construction. Later scripts carry on with the same application.
    if (!launched_) {
        launched_ = true;
        application_.applicationDidFinishLaunching();
    }
    std::istringstream in(script);
    return runner_->run(in, errors_);
}

std::vector<Json> HarnessFixture::lines() const {
    std::vector<Json> parsed;
    yomika::test::parseJsonLines(out_.str(), parsed);
    return parsed;
}

void HarnessFixture::writePicture(const std::string& name, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 10, 10, 255));
    // The name may contain subfolders; the missing ones are created.
    const std::filesystem::path file = resources_.path() / name;
    std::filesystem::create_directories(file.parent_path());
    EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

}  // namespace yomika::harness::test
