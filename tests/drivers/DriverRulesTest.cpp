// The input and lifecycle rules, played through every driver alike: the desktop loop, the
// Android entry and the script harness each get the same cases and must leave the same marks
// on the running scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backend/sdl/SdlWindow.h"
#include "engine/app/AppGate.h"
#include "tests/drivers/Driver.h"

namespace drivertest {
namespace {

enum class Op { down, move, up, back, background, foreground, frame, stall };

struct Action {
    Op op;
    // Read only for down, move and up; the other actions leave it at its default.
    engine::Vec2 at{};
};

// A script of actions and the marks it must leave. The frames count is of steps that reach the
// scene, not of frame actions in the script: the background case asks for three frames and expects
// one.
struct Case {
    std::string name;
    std::vector<Action> actions;
    std::vector<std::string> touches;
    int backs = 0;
    std::size_t frames = 0;
    std::vector<std::string> lifecycle;
    // The last frame came after a stall: it steps by the longest step, no more.
    bool endsOnTheLongestStep = false;
};

Action down(float x, float y) {
    return {Op::down, {x, y}};
}
Action move(float x, float y) {
    return {Op::move, {x, y}};
}
Action up(float x, float y) {
    return {Op::up, {x, y}};
}
constexpr Action kBack{Op::back};
constexpr Action kBackground{Op::background};
constexpr Action kForeground{Op::foreground};
constexpr Action kFrame{Op::frame};
constexpr Action kStall{Op::stall};

// Each script ends with a frame because the desktop driver only queues its events until the loop
// turns. In the held-touch case the background turns the open touch into "cancelled", so the move
// and both ups after it leave no mark. In the one-finger case the second down is ignored, the
// first up ends the touch at 0.50 0.50, and the second up finds nothing to end.
const std::vector<Case> kCases = {
    {"InTheForegroundEverythingArrives",
     {down(0.25f, 0.5f), move(0.5f, 0.5f), up(0.5f, 0.75f), kBack, kFrame},
     {"began 0.25 0.50", "moved 0.50 0.50", "ended 0.50 0.75"},
     1,
     1,
     {}},
    {"InTheBackgroundTouchesBackAndFramesAreDropped",
     {kBackground, down(0.25f, 0.5f), move(0.5f, 0.5f), up(0.5f, 0.5f), kBack, kFrame, kFrame,
      kForeground, down(0.75f, 0.25f), up(0.75f, 0.25f), kFrame},
     {"began 0.75 0.25", "ended 0.75 0.25"},
     0,
     1,
     {"background", "foreground"}},
    {"ATouchHeldIntoTheBackgroundIsCancelledAndEndsThere",
     {down(0.25f, 0.5f), kBackground, move(0.5f, 0.5f), up(0.5f, 0.5f), kForeground, up(0.5f, 0.5f),
      kFrame},
     {"began 0.25 0.50", "cancelled"},
     0,
     1,
     {"background", "foreground"}},
    {"OneFingerAtATime",
     {down(0.25f, 0.5f), down(0.75f, 0.75f), up(0.5f, 0.5f), up(0.75f, 0.75f), kFrame},
     {"began 0.25 0.50", "ended 0.50 0.50"},
     0,
     1,
     {}},
    {"TheApplicationHearsEachChangeOnce",
     {kBackground, kBackground, kFrame, kForeground, kForeground, kFrame},
     {},
     0,
     1,
     {"background", "foreground"}},
    {"AStallStepsByTheLongestStepOnly", {kFrame, kStall, kFrame}, {}, 0, 2, {}, true},
};

// The name becomes the first half of the test's name. All factories share one signature so that
// the test can call them alike, and a null result means that the driver did not start.
struct DriverKind {
    std::string name;
    std::function<std::unique_ptr<Driver>(engine::SdlWindow&, const std::filesystem::path&)> make;
};

const std::vector<DriverKind> kDrivers = {
    {"Desktop", desktopDriver},
    {"Android",
     [](engine::SdlWindow&, const std::filesystem::path& f) { return androidDriver(f); }},
    {"Harness",
     [](engine::SdlWindow&, const std::filesystem::path& f) { return harnessDriver(f); }},
};

// Failures name the driver and the case rather than print their bytes.
void PrintTo(const DriverKind& kind, std::ostream* out) {
    *out << kind.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// A new Op needs its own case here: without one the action would pass silently and the script
// would play on without it.
void act(Driver& driver, const Action& action) {
    switch (action.op) {
        case Op::down:
            driver.down(action.at);
            break;
        case Op::move:
            driver.move(action.at);
            break;
        case Op::up:
            driver.up(action.at);
            break;
        case Op::back:
            driver.back();
            break;
        case Op::background:
            driver.background();
            break;
        case Op::foreground:
            driver.foreground();
            break;
        case Op::frame:
            driver.frame();
            break;
        case Op::stall:
            driver.stall();
            break;
    }
}

// Runs one script through one driver. The window is opened once for the suite, while the folder is
// emptied and the driver built anew for each test.
class DriverRulesTest : public ::testing::TestWithParam<std::tuple<DriverKind, Case>> {
protected:
    // Both variables are set before the window opens, so that they are in place when the libraries
    // read them. The last argument of 0 keeps a value that the caller's environment already holds.
    static void SetUpTestSuite() {
        // Mesa's software rasteriser; two threads are plenty for a window this small.
        setenv("LP_NUM_THREADS", "2", 0);
        // The Android entry opens SDL_mixer, as on a phone; no sound card is needed for that.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        window_ = engine::SdlWindow::open(options);
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the body can dereference
        // window_ without a check of its own.
        ASSERT_NE(window_, nullptr) << "no offscreen GL window";
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process share the path, so whatever the last one saved is removed before the folder is
        // made again.
        folder_ = std::filesystem::temp_directory_path() /
                  ("yomika-drivers-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "data");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static inline std::unique_ptr<engine::SdlWindow> window_;
    std::filesystem::path folder_;
};

TEST_P(DriverRulesTest, LeavesTheSameMarksAsEveryOtherDriver) {
    const auto& [kind, c] = GetParam();
    // Local to the body, so the driver is gone before TearDown removes its folder and before the
    // suite closes the window it draws on.
    std::unique_ptr<Driver> driver = kind.make(*window_, folder_);
    ASSERT_NE(driver, nullptr) << kind.name << " did not start";
    for (const Action& action : c.actions)
        act(*driver, action);

    // A reference into the driver's probe, valid only while the driver lives.
    const Seen& seen = driver->seen();
    EXPECT_EQ(seen.touches, c.touches);
    EXPECT_EQ(seen.backs, c.backs);
    EXPECT_EQ(seen.steps.size(), c.frames);
    EXPECT_EQ(seen.lifecycle, c.lifecycle);
    // The limit is cast to float because the steps are floats: a step equal to the limit may round
    // to slightly above the double value and would then fail the comparison.
    for (float step : seen.steps) {
        EXPECT_GE(step, 0.0f);
        EXPECT_LE(step, static_cast<float>(engine::AppGate::kLongestStep));
    }
    // A wrong number of frames does not stop the test above, so the list can be empty here, and
    // back() must not be called on an empty vector.
    if (c.endsOnTheLongestStep && !seen.steps.empty()) {
        EXPECT_FLOAT_EQ(seen.steps.back(), static_cast<float>(engine::AppGate::kLongestStep));
    }
}

// Three drivers by six cases make eighteen tests. A new entry in either table is picked up without
// a change here.
INSTANTIATE_TEST_SUITE_P(Drivers, DriverRulesTest,
                         ::testing::Combine(::testing::ValuesIn(kDrivers),
                                            ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<DriverRulesTest::ParamType>& info) {
                             // Gives names such as Android_OneFingerAtATime. GoogleTest accepts
                             // only letters, digits and underscores here and needs each name to be
                             // unique, which binds the names in both tables.
                             return std::get<0>(info.param).name + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace drivertest
