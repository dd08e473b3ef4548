// Plays the game's busiest moments through the script harness on the GL renderer and prints,
// for each, the frame time with glFinish and its ratio to one opaque full-screen picture
// measured just before it, over several runs with their spread, the whole frame's p95 and
// p99, CPU and peak memory: first offscreen (Mesa's EGL pbuffer, no display needed), then in
// a window under Xvfb presented as the desktop game presents it, with the present's time and
// the X server's CPU. Then the windowed game as a child process (sound through SDL_mixer on
// the dummy audio driver): its time to the first frame, its CPU use on a still screen and its
// peak memory. Last, the long game (long_game_bench.py).
//
// Measure on two cores as a phone-class machine would have them:
//   taskset -c 2,3 env LP_NUM_THREADS=2 build/release/bench/game/game_bench
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/headless/RecordingAudioDevice.h"
#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/MixerAudioDevice.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/GameEntry.h"
#include "game/Host.h"
#include "game/host/RecordingHost.h"
#include "harness/Harness.h"
#include "harness/ScriptRunner.h"
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/WindowPresenter.h"

namespace {

using Clock = std::chrono::steady_clock;
// Every Launch of the frame part starts its virtual clock here, and returningPlayer writes the
// same value as the last login, so the second launch of a moment sees no time passed since then.
// The windowed child goes by real time instead.
constexpr std::int32_t kStart = 1'700'000'000;
constexpr std::int32_t kDay = 86400;

// Steady time, so a change of the system's clock during a run cannot bend a figure.
double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Filled by parse(). The same program plays three parts: main() looks at windowChild first, then
// at framesChild, and with neither set it is the parent that runs the offscreen part and starts
// the others.
struct Options {
    int width = 720;
    int height = 1280;
    double seconds = 5;  // of game time measured per scene
    double idleSeconds = 5;
    // Holds for the offscreen part; in a window runFrames takes the mode from the WindowPresenter.
    engine::GlRenderer::Presentation presentation = engine::GlRenderer::Presentation::kept;
    bool fullRedraw = false;
    bool lateFrames = false;  // each frame over 16.7 ms offscreen, with where its time went
    int runs = 5;             // of every scene, interleaved with the unit
    bool windowChild = false;
    bool framesChild = false;  // internal: the frame part in a window
    bool skipWindow = false;
    bool skipDays = false;
    // The data folder runWindow has prepared with a saved game; set together with windowChild.
    std::filesystem::path childData;
    std::filesystem::path save;  // a picture of each scene's last frame into this folder
};

void printHelp() {
    std::puts(
        "game_bench: frame times of the game's busiest moments on the GL renderer, offscreen\n"
        "and in a window, the idle loop, the first frame, peak memory and the long game.\n"
        "\n"
        "  --window WxH        view and framebuffer size (default 720x1280)\n"
        "  --seconds S         game time measured per scene (default 5)\n"
        "  --runs N            runs of every scene, each after a measure of the unit\n"
        "                      (default 5)\n"
        "  --idle S            seconds of the still window measured for CPU (default 5)\n"
        "  --present MODE      kept (drawn in place, as a window whose EGL surface keeps its\n"
        "                      frame and the harness's pbuffer; default), canvas (as a window\n"
        "                      that does not) or every (copied every frame, Android)\n"
        "  --late-frames       prints each frame over 16.7 ms: its update, drawing and present\n"
        "  --full-redraw       every frame drawn in full, nothing left out (as before damage\n"
        "                      tracking)\n"
        "  --egl               windows drawn through EGL (a whole swap of a kept frame)\n"
        "                      instead of GLX, as before the window showed only changes\n"
        "  --no-window         skip the windowed children (the scenes in a window, first\n"
        "                      frame, idle CPU)\n"
        "  --no-days           skip the long game (days 1, 4, 8 and 16 of the devoted\n"
        "                      player, headless)\n"
        "  --save DIR          a PNG of each scene's last frame into DIR\n"
        "  --help              this text\n"
        "\n"
        "Run as: taskset -c 2,3 env LP_NUM_THREADS=2 game_bench");
}

// False on an unknown option or a missing value, which main() answers with exit status 2. Options
// read before the bad one stay in `o`.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the option's value and moves `i` past it, so that the loop does not read the value
        // as an option; at the end of the arguments it gives null and leaves `i` alone.
        const auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help") {
            printHelp();
            std::exit(0);
        } else if (a == "--window") {
            const char* v = next();
            // Both numbers must be there: "720x1280" converts two and passes, "720" converts one
            // and is refused.
            if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2) return false;
        } else if (a == "--seconds") {
            const char* v = next();
            if (!v) return false;
            o.seconds = std::atof(v);
        } else if (a == "--idle") {
            const char* v = next();
            if (!v) return false;
            o.idleSeconds = std::atof(v);
        } else if (a == "--present") {
            // next() has already moved `i` on when argv[i] is read, so this is the value and not
            // the option's name.
            const std::string v = next() ? argv[i] : "";
            using P = engine::GlRenderer::Presentation;
            if (v == "canvas") {
                o.presentation = P::canvas;
            } else if (v == "kept") {
                o.presentation = P::kept;
            } else if (v == "every") {
                o.presentation = P::canvasEveryFrame;
            } else {
                return false;
            }
        } else if (a == "--runs") {
            const char* v = next();
            // atoi gives 0 for text that is no number, so this one test refuses "abc" as well as 0
            // and negative counts.
            if (!v || (o.runs = std::atoi(v)) < 1) return false;
        } else if (a == "--frames-in-window") {  // internal: the frame part's windowed process
            o.framesChild = true;
        } else if (a == "--full-redraw") {
            o.fullRedraw = true;
        } else if (a == "--late-frames") {
            o.lateFrames = true;
        } else if (a == "--no-window") {
            o.skipWindow = true;
        } else if (a == "--egl") {
            // Read by the windowed children, which it reaches through their environment.
            setenv("YOMIKA_BENCH_WINDOW_LIBRARY", "egl", 1);
        } else if (a == "--no-days") {
            o.skipDays = true;
        } else if (a == "--save") {
            const char* v = next();
            if (!v) return false;
            o.save = v;
        } else if (a == "--window-child") {  // internal: the windowed game's process
            const char* v = next();
            if (!v) return false;
            o.windowChild = true;
            o.childData = v;
        } else {
            return false;
        }
    }
    return true;
}

// Read from the environment because runWindow does not hand --egl on as an argument; the variable
// set in parse() passes through fork and exec. Anything but "egl" means GLX first.
engine::WindowOptions::X11Library windowLibrary() {
    const char* library = std::getenv("YOMIKA_BENCH_WINDOW_LIBRARY");
    return library && std::string(library) == "egl" ? engine::WindowOptions::X11Library::egl
                                                    : engine::WindowOptions::X11Library::glxFirst;
}

// --- Frame statistics --------------------------------------------------------------------

struct Stats {
    // In the unit of the values given to statsOf: milliseconds for times, a plain factor for
    // ratios.
    double min = 0, median = 0, p95 = 0, p99 = 0, max = 0;
};

// Takes a copy, since it sorts, and the callers' vectors keep their order. An empty list gives all
// zeros.
Stats statsOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) {
        // A quantile is a value that was really measured, never one between two: the index is q
        // times the count, rounded down and held to the last element. With five runs the median is
        // index 2 (2.5 rounded down), the middle one, while p95 (4.75) and p99 (4.95) both fall on
        // index 4, the maximum.
        return v[std::min(v.size() - 1,
                          static_cast<std::size_t>(q * static_cast<double>(v.size())))];
    };
    return {v.front(), at(0.5), at(0.95), at(0.99), v.back()};
}

// User and system time of all this process's threads, a software rasteriser's and the decoding
// thread's included, so over a stretch it may exceed the wall time.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU seconds another process has used (user and system), from /proc; 0 when unknown.
double otherProcessCpuSeconds(pid_t pid) {
    // No process to ask: the differences runFrames takes are then 0 and printScene leaves the
    // server's figure out.
    if (pid <= 0) return 0;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the program's name in parentheses, which may itself hold spaces or a
    // ')'. Splitting is sound only after the last one.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    // Skips the ')' and the space after it, so the first field read is the state.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Fields from the state on; utime and stime are the 12th and 13th of them.
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12) ticks += std::atof(field.c_str());
    }
    // The kernel counts in ticks: at 100 a second, 250 ticks are 2.5 s, and nothing shorter than
    // 10 ms shows. The figure is therefore only useful summed over many frames.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The highest resident memory so far in kB, or -1 where /proc has no such line. The 6 skips
// "VmHWM:"; atol passes over the blanks and stops at the unit.
long peakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Starts the peak (VmHWM) again from the memory the process holds now.
void resetPeakRss() {
    // Writing 5 to this file is the kernel's request to reset the peak. If the write fails nothing
    // is reported, and peakRssKb goes on giving the peak of the whole process.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// --- One launch of the game through the harness's pieces ---------------------------------

class Launch {
public:
    // Builds a game the way the harness does, on a clock that scripts move. The order matters: the
    // host is installed before the application is made, and the runtime exists before the
    // application launches. The runtime is given the addresses of audio_ and clock_, so a Launch
    // must stay where it was built.
    Launch(const std::filesystem::path& data, std::int32_t clock, engine::Renderer& renderer,
           bool gl, engine::Size window)
        : clock_(clock), audio_(gameTime), host_(gameTime), installation_(host_) {
        engine::Runtime::Options options = yomika::gameRuntimeOptions();
        options.windowSize = window;
        options.dataDir = data;
        options.builtResources = YOMIKA_RESOURCE_DIR;
        options.renderer = &renderer;
        options.audio = &audio_;
        options.clock = &clock_;
        runtime_ = std::make_unique<engine::Runtime>(options);
        application_ = yomika::createGameApplication({});
        // A failed launch is only noted here; the session and runner are still built, and play()
        // reports the failure to the caller.
        launched_ = application_->applicationDidFinishLaunching();
        // The session's output goes into out_, which is not printed, so only the benchmark's own
        // figures reach stdout.
        session_ =
            std::make_unique<yomika::harness::HarnessSession>(yomika::harness::HarnessSession::over(
                *runtime_, *application_, clock_, audio_, host_, renderer, gl, out_));
        runner_ = std::make_unique<yomika::harness::ScriptRunner>(*session_);
    }
    // Takes the pieces down in the reverse of the order they were built: the runner works on the
    // session, the session on the application and the runtime. The clock, audio and host are plain
    // members declared earlier and so outlive them all.
    ~Launch() {
        runner_.reset();
        session_.reset();
        application_.reset();
        runtime_.reset();
    }

    // Runs script lines on the live game and is true when the runner reports no error; errors go
    // to stderr. The game goes on between calls, so runFrames can play `reach`, start measuring,
    // and then play `during` from the same state.
    bool play(const std::string& script) {
        if (!launched_) return false;
        std::istringstream in(script);
        return runner_->run(in, std::cerr) == 0;
    }
    engine::Director& director() { return runtime_->director(); }

private:
    // Static and careful about null because the audio device and the host are given it before the
    // runtime is made, when there may be no director yet.
    static double gameTime() {
        const engine::Director* d = engine::Director::current();
        return d ? d->gameTime() : 0.0;
    }

    // These come before runtime_, which keeps pointers to the clock and the audio: members are
    // destroyed in reverse, so both are still there when the runtime goes.
    engine::VirtualClock clock_;
    engine::RecordingAudioDevice audio_;
    yomika::RecordingHost host_;
    yomika::HostInstallation installation_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::Application> application_;
    std::ostringstream out_;
    std::unique_ptr<yomika::harness::HarnessSession> session_;
    std::unique_ptr<yomika::harness::ScriptRunner> runner_;
    bool launched_ = false;
};

// An empty folder under the system's temporary directory. The process id keeps the parent and its
// children apart, and clearing first lets one name serve every run: each "moment" starts without
// the save of the one before.
std::filesystem::path freshFolder(const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("yomika-bench-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

// One script line of game time: 5 gives "run 5.000" with its line end.
std::string runCommand(double seconds) {
    char line[64];
    std::snprintf(line, sizeof line, "run %.3f\n", seconds);
    return line;
}

// A returning player: the launch after this setup takes the returning path, into the room.
std::string returningPlayer(int creatures, int dollState, const std::string& extra = "",
                            std::int32_t startTime = kStart) {
    // Each setting is a line of its own and `extra` comes last, so it must bring its own line ends
    // and is applied after the common settings. A startTime before kStart makes the save older
    // without changing when the player last logged in.
    return "set member true\nset startTime " + std::to_string(startTime) + "\nset lastLoginTime " +
           std::to_string(kStart) + "\nset lastDollGaugeMaxTime " + std::to_string(kStart) +
           "\nset eventOutBreakTime 600\nset lastBlackCretureCount " + std::to_string(creatures) +
           "\nset dollState " + std::to_string(dollState) + "\n" + extra;
}

// `n` taps on one spot with no run between them.
std::string prayers(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "tap 0.5 0.35\n";
    return s;
}

// A scene to measure, as scripts for two launches over one data folder: the first writes the save,
// the second starts from it, goes to the moment and is measured there. Only `during` falls into
// the figures.
struct Moment {
    const char* name;
    std::string setup;   // the first launch
    std::string reach;   // the second launch, up to the moment
    std::string during;  // played while measured (after `seconds` of run when empty)
};

// --- The frame part ----------------------------------------------------------------------

// The GL renderer, each frame timed to its end on the rasteriser; in a window, its present
// timed after it.
class TimedRenderer final : public engine::Renderer {
public:
    // Keeps a reference: the GlRenderer must live as long as frames are sent through this one.
    explicit TimedRenderer(engine::GlRenderer& inner) : inner_(inner) {}

    // Null for drawing without a present, as offscreen. The presenter is not owned, so it must be
    // taken away here before it is destroyed.
    void presentWith(yomika::desktop::WindowPresenter* presenter) { presenter_ = presenter; }

    // Draws, presents, takes the window's events, paces and only then records. All but the
    // recording happens for unmeasured frames too, so the game reaches its moment under the
    // conditions it is measured in.
    void renderFrame(const engine::FrameContents& frame) override {
        const auto start = Clock::now();
        // The count before the drawing: the difference afterwards is this frame's own uploads.
        // Pictures sent up between two frames are in neither frame's difference.
        const std::uint64_t uploads = inner_.textureUploads();
        inner_.renderFrame(frame);
        // Waits until the frame is really drawn. Without it the time would cover little more than
        // handing over the commands, and the rest would be charged to the present.
        inner_.finishFrame();
        const double drawn = secondsSince(start) * 1000;
        double present = 0;
        if (presenter_) {
            const auto shown = Clock::now();
            presenter_->present(inner_);
            present = secondsSince(shown) * 1000;
            // What the desktop loop does with the window's events.
            SDL_Event event;
            // Taken after the present's time is read but before `end`, so events count in the
            // whole turn alone, and show up as "update" in the late frame's line.
            while (SDL_PollEvent(&event)) {
                // The window's pixels may be lost, so the next frame must not be drawn as mere
                // changes over them.
                if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
                    inner_.invalidate();
            }
        }
        const auto end = Clock::now();
        // The whole turn since the last frame ended: the game's update (and any decoding or
        // saving it does), the drawing and the present.
        const double turn = std::chrono::duration<double, std::milli>(end - lastEnd_).count();
        // The first frame after measure(true) has no measured predecessor: lastEnd_ is empty and
        // `turn` means nothing. So every run gives one turn fewer than it gives frame times.
        const bool follows = measuring_ && lastEnd_ != Clock::time_point{};
        lastEnd_ = end;
        if (paced_) {
            // As the game's loop waits for the display: a frame's turn comes a sixtieth of a
            // second after the last one's began, and what a turn leaves of that is the
            // decoding thread's. The wait is no part of the next turn.
            const auto next = turnBegan_ + std::chrono::microseconds(16'667);
            // Waits only if the turn ended early. Begun at 0 ms and ended at 6 ms, it sleeps to
            // 16.667 ms and the next begins there; ended at 20 ms, it does not sleep and the next
            // begins at 20 ms. Lost time is not made up by hurrying later frames.
            if (turnBegan_ != Clock::time_point{} && end < next) {
                std::this_thread::sleep_until(next);
                lastEnd_ = Clock::now();
            }
            turnBegan_ = lastEnd_;
        }
        if (!measuring_) return;
        if (follows) {
            turns_.push_back(turn);
            // 1000/60 is 16.67 ms, one frame at 60 a second. Kept apart so that the report can
            // tell late frames that sent up pictures from the others.
            if (turn > 1000.0 / 60 && inner_.textureUploads() != uploads) ++lateUploading_;
            if (turn > 1000.0 / 60 && showLate_) {
                // What the late frame spent its time on, for finding its cause.
                std::printf(
                    "    late frame %.1f ms: update %.1f, drawing %.1f (%s, %.2f Mpx), "
                    "present %.1f, %d uploaded\n",
                    turn, turn - drawn - present, drawn,
                    inner_.lastFrameChangedWhole() ? "whole" : "damage",
                    static_cast<double>(inner_.pixelsDrawnLastFrame()) / 1e6, present,
                    static_cast<int>(inner_.textureUploads() - uploads));
            }
        }
        // Drawing and present without the game's update: this is what is set against the unit,
        // which has no update to speak of.
        times_.push_back(drawn + present);
        // Frames in which nothing was redrawn are left out, as they would pull the present's
        // median down on still scenes.
        if (inner_.lastFrameRedrawn()) presents_.push_back(present);
        if (inner_.lastFrameRedrawn()) ++redrawn_;
        pixels_ += inner_.pixelsDrawnLastFrame();
        fill_ += inner_.fillLastFrame();
    }
    // Passed on so that pictures are sent up ahead as in the game. Its cost is not in the drawing
    // time; between frames it falls into the turn.
    void prepareAhead(const std::vector<engine::RefPtr<engine::Texture>>& upcoming) override {
        inner_.prepareAhead(upcoming);
    }
    [[nodiscard]] std::size_t drawCallsLastFrame() const override {
        return inner_.drawCallsLastFrame();
    }
    bool saveNodeImage(engine::Node& root, const std::filesystem::path& file) override {
        return inner_.saveNodeImage(root, file);
    }
    bool saveLastFrame(const std::filesystem::path& file) override {
        return inner_.saveLastFrame(file);
    }

    void showLateFrames(bool on) { showLate_ = on; }
    // Frames at the display's pace, not as fast as they can be drawn.
    void pace(bool on) {
        paced_ = on;
        // Forgets the last turn, so that the first paced frame neither waits nor is held to a time
        // from an earlier scene.
        turnBegan_ = {};
    }
    // Turning it on clears the figures; turning it off keeps them, so they are read after
    // measure(false) and before the next measure(true).
    void measure(bool on) {
        measuring_ = on;
        // Cuts the link to the previous frame, or the pause between two scripts would be recorded
        // as one very long turn.
        lastEnd_ = {};
        if (on) {
            times_.clear();
            turns_.clear();
            lateUploading_ = 0;
            presents_.clear();
            redrawn_ = 0;
            pixels_ = 0;
            fill_ = 0;
        }
    }
    [[nodiscard]] const std::vector<double>& times() const { return times_; }
    [[nodiscard]] const std::vector<double>& presents() const { return presents_; }
    [[nodiscard]] const std::vector<double>& turns() const { return turns_; }
    [[nodiscard]] std::size_t lateUploading() const { return lateUploading_; }
    [[nodiscard]] std::size_t redrawn() const { return redrawn_; }
    [[nodiscard]] long long pixels() const { return pixels_; }
    [[nodiscard]] long long fill() const { return fill_; }

private:
    engine::GlRenderer& inner_;
    yomika::desktop::WindowPresenter* presenter_ = nullptr;
    bool measuring_ = false;
    std::vector<double> times_;
    std::vector<double> presents_;
    std::vector<double> turns_;
    std::size_t lateUploading_ = 0;
    // When the last frame ended, or when its pacing wait did; the default value stands for no
    // frame yet.
    Clock::time_point lastEnd_{};
    bool paced_ = false;
    bool showLate_ = false;
    // When the current paced turn began; the default value again means none.
    Clock::time_point turnBegan_{};
    std::size_t redrawn_ = 0;
    // Pixels redrawn, summed over the measured frames; printScene divides by their number and by
    // the screen.
    long long pixels_ = 0;
    long long fill_ = 0;
};

// One scene's figures over every run.
struct SceneFigures {
    // One value for each run here and in `ratios`, so their spread shows how steady the runs were;
    // the lists below mix the frames of all runs.
    std::vector<double> medians;  // of the frame, one a run
    std::vector<double> ratios;   // that median (the worst frame for the busiest) to the unit's
    std::vector<double> frames;   // every frame of every run
    std::vector<double> presents;
    std::vector<double> turns;  // update, drawing and present of each frame
    // Over all runs, how many turns of more than a sixtieth of a second had an upload in their
    // drawing.
    std::size_t lateUploading = 0;
    double cpuGame = 0, cpuServer = 0, wall = 0;  // seconds, summed over runs
    // Frames measured, and those among them in which something was redrawn. `count` is what every
    // average per frame is divided by.
    std::size_t count = 0, redrawn = 0;
    long long pixels = 0, fill = 0;
    // The highest of the runs, not a sum.
    long peakKb = 0;
};

// Median with the range in brackets. The format for one number is first built into a pattern for
// three: "%.2f" becomes "%.2f (%.2f-%.2f)", which prints for example 3.10 (2.95-3.40). `format`
// must therefore take exactly one double.
std::string spread(const std::vector<double>& v, const char* format) {
    const Stats s = statsOf(v);
    char text[96];
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "%s (%s-%s)", format, format, format);
    std::snprintf(text, sizeof text, pattern, s.median, s.min, s.max);
    return text;
}

// `target` is the highest ratio wanted, 0 for a scene without one; `screen` is the view's area in
// pixels, which turns the pixel sums into shares of a screen.
void printScene(const char* name, const SceneFigures& f, double target, bool busiest,
                double screen) {
    const Stats frame = statsOf(f.frames);
    const Stats turn = statsOf(f.turns);
    const Stats ratio = statsOf(f.ratios);
    // Counted on whole turns, since a player sees a late frame whatever made it late.
    const auto late =
        std::count_if(f.turns.begin(), f.turns.end(), [](double ms) { return ms > 1000.0 / 60; });
    std::printf("%s\n", name);
    std::printf("  frame %s ms, ratio %sx%s", spread(f.medians, "%.2f").c_str(),
                spread(f.ratios, "%.2f").c_str(), busiest ? " (worst frame)" : "");
    if (target > 0) {
        // A verdict is given only when the runs agree better than they differ from the target.
        // Ratios of 0.90 to 1.05 with median 0.97 against 1.00 spread by 0.15 over a gap of 0.03:
        // undecided. Ratios of 0.80 to 0.85 with median 0.82 spread by 0.05 over a gap of 0.18:
        // met.
        const double gap = std::abs(ratio.median - target);
        std::printf("  target %.2fx: %s", target,
                    ratio.max - ratio.min > gap ? "SPREAD WIDER THAN THE GAP, undecided"
                    : ratio.median <= target    ? "met"
                                                : "MISSED");
    }
    std::printf("\n  drawing p95 %.2f  p99 %.2f  max %.2f ms\n", frame.p95, frame.p99, frame.max);
    std::printf(
        "  whole frame (update, drawing, present) median %.2f  p95 %.2f  p99 %.2f  max "
        "%.2f ms, %ld of %zu over 16.7 ms (%zu of them uploading a picture)%s\n",
        turn.median, turn.p95, turn.p99, turn.max, static_cast<long>(late), f.turns.size(),
        f.lateUploading,
        turn.p99 <= 1000.0 / 60 && turn.max <= 25 ? "" : "  MISSES p99 16.7 / max 25");
    // At least 1, so that a scene without a measured frame prints zeros instead of dividing by
    // zero.
    const double frames = static_cast<double>(std::max<std::size_t>(f.count, 1));
    // Averages over all frames, still ones included. On a 720x1280 view (921,600 pixels), 600
    // frames that redrew 55,296,000 pixels in all come to 92,160 each, or 10% of the screen.
    std::printf("  drawn in %.0f%% of frames, redraws %.0f%% of the screen, fill %.2f screens",
                100.0 * static_cast<double>(f.redrawn) / frames,
                100.0 * static_cast<double>(f.pixels) / frames / screen,
                static_cast<double>(f.fill) / frames / screen);
    // Offscreen, each redrawn frame still records a present of 0, so the figure appears there as
    // 0.000; it is missing only if no measured frame was redrawn.
    if (!f.presents.empty()) {
        const Stats present = statsOf(f.presents);
        std::printf(", present median %.3f p95 %.3f ms", present.median, present.p95);
    }
    // CPU time, not elapsed time: with several rasteriser threads it can be more than the frame
    // took.
    std::printf("\n  CPU per frame: game %.2f ms", f.cpuGame / frames * 1000);
    if (f.cpuServer > 0) std::printf(", X server %.2f ms", f.cpuServer / frames * 1000);
    std::printf(", peak RSS %.1f MB\n", static_cast<double>(f.peakKb) / 1024);
}

// Plays every moment `runs` times, each run measuring the unit (one opaque full-screen
// picture drawn in full every frame) just before each moment, so a change in the machine's
// load moves both alike; in a window under X when `xServer` names the server's process (0
// when there is none), else offscreen.
int runFrames(const Options& o, bool inWindow, pid_t xServer) {
    engine::WindowOptions windowOptions;
    windowOptions.width = o.width;
    windowOptions.height = o.height;
    windowOptions.offscreen = !inWindow;
    windowOptions.x11Library = windowLibrary();
    // The view and the renderer are set up once for this size, so the window should keep it.
    windowOptions.resizable = false;
    // With a wait for the display in it, the present's time would say nothing of its cost;
    // TimedRenderer does the pacing, outside the measured times.
    windowOptions.vsync = false;
    // Declared before everything that holds GL objects, so that on any early return the renderer
    // and the presenter go first, while the context still exists.
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(windowOptions);
    if (!window) return 1;
    const engine::Size view{static_cast<float>(o.width), static_cast<float>(o.height)};
    std::unique_ptr<engine::GlRenderer> gl =
        engine::GlRenderer::create(view, window->pixelWidth(), window->pixelHeight());
    if (!gl) return 1;
    std::unique_ptr<yomika::desktop::WindowPresenter> presenter;
    engine::GlRenderer::Presentation presentation = o.presentation;
    if (inWindow) {
        presenter = std::make_unique<yomika::desktop::WindowPresenter>(*window);
        // How a window can be drawn depends on what its surface keeps after being shown, so the
        // presenter decides and --present has no say here.
        presentation = presenter->drawing();
    }
    gl->setPresentation(presentation);
    gl->setFullRedraw(o.fullRedraw);
    TimedRenderer timed(*gl);
    timed.showLateFrames(o.lateFrames);
    timed.presentWith(presenter.get());

    // Picked by the numeric value of Presentation, so the names must stand in the order of its
    // enumerators.
    const char* modes[] = {"kept", "canvas", "every"};
    std::printf("frames %s: %dx%d, presentation %s%s%s, %d runs, LP_NUM_THREADS=%s\n",
                inWindow ? "IN A WINDOW" : "OFFSCREEN", o.width, o.height,
                modes[static_cast<int>(presentation)], o.fullRedraw ? ", full redraw" : "",
                presenter ? (std::string(", shown by ") + presenter->name()).c_str() : "", o.runs,
                std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "(unset)");
    std::fflush(stdout);

    // The median time in ms of one opaque picture drawn over the whole view, or -1 if the picture
    // cannot be made. In a window it includes the present, like the times it is compared with.
    const auto measureUnit = [&]() -> double {
        const auto data = freshFolder("unit");
        // No script is played: the launch is there for its runtime, which the sprite's resources
        // come from. The scene and picture are declared after it, so they are released before it
        // is.
        Launch launch(data, kStart, timed, true, view);
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        engine::RefPtr<engine::Sprite> picture = engine::Sprite::create("background1.png");
        if (!picture) return -1;
        // Scaled to the view's width; the height follows from the picture's own proportions.
        picture->setScale(view.width / picture->contentSize().width);
        picture->setPosition(view.width / 2, view.height / 2);
        scene->addChild(picture);
        // The scene stands still, so with change tracking on there would be nothing to draw after
        // the first frame and nothing to measure.
        gl->setFullRedraw(true);
        // Unmeasured frames first, which take the texture's upload and other first-time costs out
        // of the median.
        for (int i = 0; i < 10; ++i)
            timed.renderFrame({scene.get(), 0});
        timed.measure(true);
        // Drawn one after another without pacing, which is turned on only around the moments.
        for (int i = 0; i < 60; ++i)
            timed.renderFrame({scene.get(), 0});
        timed.measure(false);
        // Puts the caller's setting back and makes the next frame a full one, since what was drawn
        // last belongs to no scene of the game.
        gl->setFullRedraw(o.fullRedraw);
        gl->invalidate();
        std::filesystem::remove_all(data);
        return statsOf(timed.times()).median;
    };

    // Shared by the scenes that play in the lit room; the waits around the tap are game time, not
    // real time.
    const std::string lightOn = "run 3\ntap 0.82 0.43\nrun 2\n";
    const std::string careMenu = "tap 0.119 0.17\nrun 0.5\n";
    struct Scene {
        Moment moment;
        double target;  // of the ratio; 0 for none
    };
    // Where the last string is empty, `--seconds` of game time are measured. The close-up adds a
    // tap and takes 0.05 s off its run, 4.95 s by default, held at 0 for very short settings. The
    // ending's save begins nine days before kStart, at 1,699,222,400.
    const Scene scenes[] = {
        {{"lit room, 24 creatures", returningPlayer(24, 0), lightOn, ""}, 1.0},
        {{"lit room, 24 creatures, care menu", returningPlayer(24, 0), lightOn + careMenu, ""}, 0},
        {{"close-up and praise", returningPlayer(24, 1),
          "set dollState 1\nset dollGauge 60\n" + lightOn + careMenu + "tap 0.5 0.70\nrun 0.2\n" +
              prayers(14),
          "tap 0.5 0.35\n" + runCommand(std::max(0.0, o.seconds - 0.05))},
         0},
        {{"dark room after a return", returningPlayer(24, 0), "run 3\naway 60\nrun 2\n", ""}, 0},
        {{"curse picture in the room (level 6)",
          returningPlayer(24, 0, "set level 6\nset curse6 true\n"), lightOn, ""},
         0},
        {{"ending 2 flicker, 20 s (busiest)",
          returningPlayer(24, 0, "set level 13\n", kStart - 9 * kDay), "run 3\ntap 0.82 0.43\n",
          "run 20\n"},
         0},
    };
    constexpr std::size_t kScenes = std::size(scenes);
    SceneFigures figures[kScenes];
    std::vector<double> units;
    // The runs are the outer loop, so each scene's values are spread over the whole benchmark and
    // a slow spell touches one run of several scenes rather than all runs of one.
    for (int run = 0; run < o.runs; ++run) {
        for (std::size_t k = 0; k < kScenes; ++k) {
            const Moment& m = scenes[k].moment;
            const double unit = measureUnit();
            if (unit <= 0) {
                std::fprintf(stderr,
                             "game_bench: background1.png is not among the built "
                             "resources\n");
                return 1;
            }
            units.push_back(unit);
            SceneFigures& f = figures[k];
            const auto data = freshFolder("moment");
            // Before both launches, so the peak takes in the one that writes the save as well as
            // the measured one.
            resetPeakRss();
            {
                // In a block of its own: this launch must be gone, with its save in the folder,
                // before the next one starts from it.
                Launch first(data, kStart, timed, true, view);
                if (!first.play(m.setup)) return 1;
            }
            Launch launch(data, kStart, timed, true, view);
            // The renderer outlives the launches; its last frame is from another game, and changes
            // must not be drawn over it.
            gl->invalidate();
            // Already on the way to the moment, so that the decoding thread gets the same spare
            // time between frames as in play and does not enter the measured stretch behind.
            timed.pace(true);
            if (!launch.play(m.reach)) return 1;
            // Starting values are read after `reach`, which keeps loading and the walk to the
            // moment out of the CPU figures.
            const double cpu0 = processCpuSeconds();
            const double server0 = otherProcessCpuSeconds(xServer);
            const auto wall0 = Clock::now();
            timed.measure(true);
            if (!launch.play(m.during.empty() ? runCommand(o.seconds) : m.during)) return 1;
            timed.measure(false);
            timed.pace(false);
            f.wall += secondsSince(wall0);
            f.cpuGame += processCpuSeconds() - cpu0;
            f.cpuServer += otherProcessCpuSeconds(xServer) - server0;
            f.peakKb = std::max(f.peakKb, peakRssKb());
            const Stats st = statsOf(timed.times());
            // The busiest scene is known by its script beginning with "run 20", here and again
            // where the results are printed. Changing that script, or starting another with the
            // same words, changes which ratio is taken.
            const bool busiest = !m.during.empty() && m.during.rfind("run 20", 0) == 0;
            f.medians.push_back(st.median);
            // For the busiest scene the single worst frame counts, elsewhere the usual one. A
            // worst frame of 12 ms against a unit of 4 ms gives 3.0. The unit is the one measured
            // just before, not the median of all.
            f.ratios.push_back((busiest ? st.max : st.median) / unit);
            f.frames.insert(f.frames.end(), timed.times().begin(), timed.times().end());
            f.presents.insert(f.presents.end(), timed.presents().begin(), timed.presents().end());
            f.turns.insert(f.turns.end(), timed.turns().begin(), timed.turns().end());
            f.lateUploading += timed.lateUploading();
            f.count += timed.times().size();
            f.redrawn += timed.redrawn();
            f.pixels += timed.pixels();
            f.fill += timed.fill();
            // From the first run only, and after all figures are taken, so writing the file costs
            // no measured time.
            if (!o.save.empty() && run == 0) {
                std::filesystem::create_directories(o.save);
                std::string file = m.name;
                // Everything but letters and digits becomes a dash: "lit room, 24 creatures" is
                // saved as lit-room--24-creatures.png. The cast is needed because isalnum is
                // undefined for negative values of char.
                for (char& c : file)
                    c = std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
                timed.saveLastFrame(o.save / (file + ".png"));
            }
            std::filesystem::remove_all(data);
        }
    }
    const Stats unit = statsOf(units);
    std::printf(
        "the unit, one opaque full-screen picture: median %.2f ms over %zu measures "
        "(%.2f-%.2f)\n",
        unit.median, units.size(), unit.min, unit.max);
    const double screen = static_cast<double>(o.width) * o.height;
    for (std::size_t k = 0; k < kScenes; ++k) {
        const Moment& m = scenes[k].moment;
        const bool busiest = !m.during.empty() && m.during.rfind("run 20", 0) == 0;
        printScene(m.name, figures[k], scenes[k].target, busiest, screen);
    }
    std::fflush(stdout);
    // From here on the order is fixed: the timed renderer lets go of the presenter, then the
    // presenter and the renderer go, and last the window with the context.
    timed.presentWith(nullptr);
    presenter.reset();
    gl.reset();
    return 0;
}

// --- The windowed game, as a child process -----------------------------------------------

// The windowed game's parts as the desktop game puts them together, with its real loop.
int runWindowChild(const Options& o, Clock::time_point started) {
    // Reports through stdout, one line for each figure with its name first; runWindow reads them
    // from a pipe by those names, so a changed word or order of numbers must be changed there too.
    engine::WindowOptions windowOptions;
    windowOptions.width = o.width;
    windowOptions.height = o.height;
    // Without a display the child still measures, offscreen, instead of failing.
    windowOptions.offscreen = !engine::hasDisplay();
    windowOptions.x11Library = windowLibrary();
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(windowOptions);
    if (!window) return 1;
    const engine::Size view{static_cast<float>(o.width), static_cast<float>(o.height)};
    std::unique_ptr<engine::GlRenderer> renderer =
        engine::GlRenderer::create(view, window->pixelWidth(), window->pixelHeight());
    if (!renderer) return 1;
    renderer->setFullRedraw(o.fullRedraw);
    engine::SystemClock clock;
    // Not muted, so the cost of decoding and mixing is part of the figures; which driver plays it
    // is left to SDL's environment.
    std::unique_ptr<engine::AudioDevice> audio = engine::openAudio(false);
    yomika::RecordingHost host([] { return 0.0; });
    int status = 0;
    {
        // The block ends the loop, application and runtime before the renderer is reset below, and
        // the installation after them.
        yomika::HostInstallation installation(host);
        engine::Runtime::Options options = yomika::gameRuntimeOptions();
        options.windowSize = view;
        options.dataDir = o.childData;
        options.builtResources = YOMIKA_RESOURCE_DIR;
        options.renderer = renderer.get();
        options.audio = audio.get();
        options.clock = &clock;
        engine::Runtime runtime(options);
        std::unique_ptr<engine::Application> application = yomika::createGameApplication({});
        if (!application->applicationDidFinishLaunching()) return 1;
        yomika::desktop::DesktopLoop loop(*window, *renderer, runtime.director(), *application);
        std::printf("present %s\n", loop.presenter().name());
        // Turns the loop until one frame has been drawn, or until it asks to end.
        while (runtime.director().framesDrawn() == 0 && loop.runOnce()) {
        }
        double firstMs = secondsSince(started) * 1000;
        // With the parent's time stamp the first frame counts from before the fork, so starting
        // the program and loading its libraries are included; without it, from the start of
        // main().
        if (const char* forked = std::getenv("YOMIKA_BENCH_FORKED_NS")) {
            const auto since =
                Clock::now().time_since_epoch() - std::chrono::nanoseconds(std::atoll(forked));
            firstMs = std::chrono::duration<double, std::milli>(since).count();
        }
        std::printf("first %.1f\n", firstMs);
        // The logo, then the room; the room settles.
        const auto settle = Clock::now();
        // Four seconds of real time, as this game runs on the system's clock and no script can
        // hurry it.
        while (secondsSince(settle) < 4 && loop.runOnce()) {
        }
        const double cpu0 = processCpuSeconds();
        const auto idle = Clock::now();
        const std::uint64_t frames0 = runtime.director().framesDrawn();
        std::uint64_t redrawn = 0;
        long long pixels = 0;
        // Runs the desktop's own loop, waits and all; those waits are what makes a still screen
        // cheap, so a bare loop of frames would measure something else.
        while (secondsSince(idle) < o.idleSeconds && loop.runOnce()) {
            redrawn += renderer->lastFrameRedrawn() ? 1 : 0;
            pixels += renderer->lastFrameRedrawn() ? renderer->pixelsDrawnLastFrame() : 0;
        }
        // Not among the lines runWindow picks out; it is there for someone who starts the child by
        // hand.
        std::printf("redrawn %llu %.3f\n", static_cast<unsigned long long>(redrawn),
                    static_cast<double>(pixels) / (static_cast<double>(o.width) * o.height));
        const double wall = secondsSince(idle);
        // Per cent of one core: 0.1 s of CPU over 5 s is 2. The wall time and the number of frames
        // stepped follow it.
        std::printf("idle %.2f %.3f %llu\n", (processCpuSeconds() - cpu0) / wall * 100, wall,
                    static_cast<unsigned long long>(runtime.director().framesDrawn() - frames0));
        // The peak since the program started, launch and loading included; it is not reset here.
        std::printf("rss %ld\n", peakRssKb());
        std::fflush(stdout);
    }
    renderer.reset();
    return status;
}

// Starts Xvfb on a free display number; 0 when it cannot.
pid_t startXvfb(std::string& display) {
    // Takes the first display number from 90 to 119 with neither a socket nor a lock file and
    // makes one attempt with it; a server that fails there is not tried again on the next number.
    for (int n = 90; n < 120; ++n) {
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
            std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        display = ":" + std::to_string(n);
        const pid_t pid = fork();
        if (pid == 0) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            // Large enough for the default 720x1280 window.
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1024x1400x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit, unlike exit, leaves the parent's buffered
            // output and exit handlers, copied by the fork, alone.
            _exit(127);
        }
        // Up to 100 looks, 50 ms apart: about five seconds for the socket to appear.
        for (int i = 0; i < 100; ++i) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                usleep(1'000'000);  // the socket comes before the server takes clients
                return pid;
            }
            int st = 0;
            // The server has already ended, for instance because it is not installed: no use in
            // waiting out the five seconds. The call also clears away the dead process.
            if (waitpid(pid, &st, WNOHANG) == pid) return 0;
            usleep(50'000);
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 0;
    }
    return 0;
}

// `self` is the program's own path as main() was given it; it is handed to execv and execl, which
// do not search PATH.
void runWindow(const Options& o, const char* self) {
    // The still screen: the dark room of a returning player, some creatures under it.
    const auto data = freshFolder("window");
    {
        yomika::harness::HarnessOptions h;
        h.script.assign(1, '-');
        h.dataDir = data;
        // Real time, since the child that continues this save runs on the system's clock.
        h.clock = static_cast<std::int32_t>(std::time(nullptr));
        h.builtResources = YOMIKA_RESOURCE_DIR;
        std::istringstream in(returningPlayer(8, 0));
        std::ostringstream out;
        yomika::harness::runHarness(h, in, out);
    }
    std::string display;
    // Opening the offscreen window has removed DISPLAY from this process, so after the offscreen
    // part an Xvfb is started on a desktop too, and the windows do not appear on the user's
    // screen.
    const pid_t xvfb = std::getenv("DISPLAY") ? 0 : startXvfb(display);
    // The scenes again in a window, printed as they come.
    std::fflush(stdout);
    // The fork alone would not do: SdlWindow starts SDL's video and chooses the GL library once
    // per process, and this one has done so offscreen. The flush above puts the parent's text
    // ahead of what the child writes to the same stdout.
    const pid_t framesChild = fork();
    if (framesChild == 0) {
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        // Lets the child read the server's CPU time from /proc.
        if (xvfb) setenv("YOMIKA_BENCH_X_SERVER_PID", std::to_string(xvfb).c_str(), 1);
        // SdlWindow::open set this to "offscreen" for the first part. Inherited, it would make SDL
        // choose that driver again, and open() refuses it for a real window.
        unsetenv("SDL_VIDEODRIVER");
        const std::string w = std::to_string(o.width) + "x" + std::to_string(o.height);
        const std::string seconds = std::to_string(o.seconds);
        const std::string runs = std::to_string(o.runs);
        // Only pointers are stored, so the strings above must live until execv. The save folder is
        // not passed on: pictures come from the offscreen part alone.
        std::vector<const char*> args{self,        "--frames-in-window", "--window", w.c_str(),
                                      "--seconds", seconds.c_str(),      "--runs",   runs.c_str()};
        if (o.fullRedraw) args.push_back("--full-redraw");
        if (o.lateFrames) args.push_back("--late-frames");
        // execv finds the end of the arguments by this null.
        args.push_back(nullptr);
        execv(self, const_cast<char* const*>(args.data()));
        _exit(127);
    }
    // Waits for the end of the windowed scenes, which would otherwise compete with the next child
    // for the processor and spoil its figures.
    if (framesChild > 0) waitpid(framesChild, nullptr, 0);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    // Taken before the fork, so that the time to the first frame includes starting the process.
    const auto forked = Clock::now().time_since_epoch();
    const pid_t child = fork();
    if (child == 0) {
        // The child counts its first frame from here (the steady clock is the system's
        // monotonic one, shared by both processes).
        setenv("YOMIKA_BENCH_FORKED_NS",
               std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(forked).count())
                   .c_str(),
               1);
        close(pipeFds[0]);
        // The child's printed figures go into the pipe instead of onto the terminal.
        dup2(pipeFds[1], 1);
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The offscreen window of the frame part chose SDL's offscreen driver for this process.
        unsetenv("SDL_VIDEODRIVER");
        const std::string w = std::to_string(o.width) + "x" + std::to_string(o.height);
        const std::string idle = std::to_string(o.idleSeconds);
        // Without --full-redraw the conditional argument is itself the null that ends the list;
        // with it, the null after it does.
        execl(self, self, "--window-child", data.c_str(), "--window", w.c_str(), "--idle",
              idle.c_str(), o.fullRedraw ? "--full-redraw" : static_cast<char*>(nullptr),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent's own writing end must be closed, or the read below would never see the end of
    // the data and would wait for ever after the child has ended.
    close(pipeFds[1]);
    std::string output;
    char buffer[256];
    // Collects everything until the child closes its end; a read may stop in the middle of a line,
    // so lines are split only afterwards.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Not before both children are done, since they share the server. A display that was already
    // there is left running.
    if (xvfb) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    std::filesystem::remove_all(data);

    // What is printed if the child ends before it reports: -1 marks a figure that never came.
    double first = -1, idle = -1, wall = 0;
    unsigned long long frames = 0;
    long rss = -1;
    char present[64] = "?";
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("present ", 0) == 0)
            std::snprintf(present, sizeof present, "%s", line.c_str() + 8);
        // Each pattern is tried on every line; one that does not begin with its word converts
        // nothing and leaves the variables as they were. "idle 1.52 5.003 301" sets 1.52% of a
        // core, 5.003 s and 301 frames.
        std::sscanf(line.c_str(), "first %lf", &first);
        std::sscanf(line.c_str(), "idle %lf %lf %llu", &idle, &wall, &frames);
        std::sscanf(line.c_str(), "rss %ld", &rss);
    }
    std::printf("windowed game (%s, sound on SDL's dummy driver, presentation %s):\n",
                display.empty()
                    ? (std::getenv("DISPLAY") ? "the display in DISPLAY" : "SDL offscreen driver")
                    : ("Xvfb " + display).c_str(),
                present);
    // The targets here are printed for comparison only; no verdict is drawn and the exit status
    // does not depend on them.
    std::printf("  time to first frame   %7.1f ms   (target 250)\n", first);
    std::printf(
        "  still screen CPU      %7.2f %% of a core over %.1f s, %llu frames stepped "
        "(target 2)\n",
        idle, wall, frames);
    std::printf("  peak RSS              %7.1f MB   (target 120)\n",
                static_cast<double>(rss) / 1024);
}

// --- The long game ----------------------------------------------------------------------

// The playthroughs' long game, played by their own driver (Debian's Python, which the tests
// use too); it prints its own table.
void runLongGame() {
    // The script writes to the same stdout from another process, so what is buffered here must go
    // out first to stay above its table.
    std::fflush(stdout);
    // The quotes carry paths with spaces through the shell; -B keeps Python from writing bytecode
    // files beside the script.
    const std::string command = std::string("/usr/bin/python3 -B '") + YOMIKA_LONG_GAME_BENCH +
                                "' '" + YOMIKA_GAME_PROGRAM + "'";
    // Any failure, a missing interpreter included, gives this one line and leaves the program's
    // exit status at 0.
    if (std::system(command.c_str()) != 0) std::printf("  (the long game did not finish)\n");
}

}  // namespace

int main(int argc, char** argv) {
    // The first thing done, because runWindowChild counts its first frame from here when no time
    // of the fork is given.
    const auto started = Clock::now();
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "game_bench: bad arguments (see --help)\n");
        return 2;
    }
    // Before the log level is raised, so the windowed game keeps its usual logging, as it would
    // outside the benchmark.
    if (o.windowChild) return runWindowChild(o, started);
    // Logs of the game go nowhere: only the figures are printed.
    engine::setLogLevel(engine::LogLevel::error);
    if (o.framesChild) {
        const char* server = std::getenv("YOMIKA_BENCH_X_SERVER_PID");
        // Process 0 stands for no server to watch, as when the display was not started by
        // runWindow.
        return runFrames(o, true, server ? static_cast<pid_t>(std::atol(server)) : 0);
    }
    // Comes first and ends the program if it fails: the later parts run only after a complete
    // offscreen part.
    if (const int status = runFrames(o, false, 0)) return status;
    std::fflush(stdout);
    if (!o.skipWindow) runWindow(o, argv[0]);
    std::fflush(stdout);
    if (!o.skipDays) runLongGame();
    return 0;
}
