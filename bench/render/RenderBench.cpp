// Prints frame-time figures of a busy scene drawn by the GL renderer through Mesa with no
// display: three full-screen pictures through inverted clipping stencils, 24 creatures with a
// particle aura each, two prayer particle systems, the HUD labels and bars. Then the CPU use
// of an idle scene in the real desktop loop, the time to the first frame and peak memory.
//
// Uses the built pictures, particle files and fonts where they exist and makes stand-ins for
// whatever is missing. Options: --frames N (default 600), --idle SECONDS (default 10),
// --window WxH (default 720x1280), --save FILE (a picture of the busy scene's last frame).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/Gl.h"
#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/files/FileLookup.h"
#include "engine/media/FontCache.h"
#include "engine/media/TextureCache.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/desktop/DesktopLoop.h"

namespace {

using engine::RefPtr;
using engine::Vec2;
using Clock = std::chrono::steady_clock;

// Works on steady_clock, so a change of the system's wall clock during a run cannot bend a figure.
double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Seconds since the kernel started this process (field 22 of /proc/self/stat).
double processAge() {
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), {});
    // The second field is the program's name in brackets and may itself hold spaces or brackets,
    // so splitting starts after the last ')' rather than at the first space.
    const std::size_t close = content.rfind(')');
    if (close == std::string::npos) return -1;
    std::vector<std::string> fields;
    std::string field;
    // Starting two characters on skips the bracket and the space after it, so fields[0] is field 3
    // and field 22 lands at index 22 - 3 = 19. Running to i == size pushes the last field, which
    // no space follows.
    for (std::size_t i = close + 2; i <= content.size(); ++i) {
        if (i == content.size() || content[i] == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += content[i];
        }
    }
    if (fields.size() < 20) return -1;
    // The start time is counted in clock ticks since boot. With 100 ticks a second, 500000 ticks
    // are 5000 s, and an uptime of 5000.25 s gives an age of 0.25 s.
    const double started = std::stod(fields[19]) / static_cast<double>(sysconf(_SC_CLK_TCK));
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - started;
}

// Adds user and system time over all threads of the process, so drawing done by worker threads
// counts too and the sum can grow faster than wall time.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

// --- Stand-ins for missing resources -------------------------------------------------------

class StandIns {
public:
    explicit StandIns(std::filesystem::path folder) : folder_(std::move(folder)) {
        // Creating the fonts folder creates its parent as well, so pictures and the font can be
        // written without another check.
        std::filesystem::create_directories(folder_ / "fonts");
    }
    ~StandIns() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

    // Makes `name` unless the lookup already finds it. `border` transparent pixels around.
    void picture(const std::string& name, int w, int h, SDL_Color colour, int border = 0) {
        if (engine::files().find(name)) return;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Rows are stepped by pitch, the surface's own row length in bytes, which may be
                // more than w * 4.
                std::uint8_t* p = px + y * s->pitch + x * 4;
                const bool inside = x >= border && y >= border && x < w - border && y < h - border;
                const int shade = (x * 7 + y * 3) % 64;  // texture, so nothing is flat
                // The shade runs from 0 to 63, so light colours need the cap: 220 + 63 = 283 would
                // wrap round to 27 in a byte.
                p[0] = static_cast<std::uint8_t>(std::min(255, colour.r + shade));
                p[1] = static_cast<std::uint8_t>(std::min(255, colour.g + shade));
                p[2] = static_cast<std::uint8_t>(std::min(255, colour.b + shade));
                // The border keeps its colour and loses only its alpha. For dollgauge_0.png, used
                // as the stencil, this leaves a frame that falls below the clipping node's alpha
                // threshold.
                p[3] = inside ? colour.a : 0;
            }
        }
        IMG_SavePNG(s, (folder_ / name).c_str());
        SDL_FreeSurface(s);
        ++made_;
    }
    // A soft round spark for stand-in particles.
    void spark(const std::string& name) {
        if (engine::files().find(name)) return;
        const int n = 32;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Distance of the pixel's centre from the middle of the picture, where 1 is the
                // edge of the circle. Pixel (15, 15) gives 0.707 / 16 = 0.044 and alpha 243, while
                // a corner gives about 1.37.
                const float d = std::hypot(x - n / 2.0f + 0.5f, y - n / 2.0f + 0.5f) / (n / 2.0f);
                std::uint8_t* p = px + y * s->pitch + x * 4;
                p[0] = p[1] = p[2] = 255;
                // Past the circle 1 - d is negative, and the max turns that into alpha 0 before
                // the conversion to an unsigned byte.
                p[3] = static_cast<std::uint8_t>(255 * std::max(0.0f, 1 - d));
            }
        }
        IMG_SavePNG(s, (folder_ / name).c_str());
        SDL_FreeSurface(s);
        ++made_;
    }
    void font(const std::string& name) {
        if (engine::files().find(name)) return;
        std::error_code error;
        std::filesystem::copy_file("/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf",
                                   folder_ / name, error);
        ++made_;
    }
    [[nodiscard]] int made() const { return made_; }

private:
    std::filesystem::path folder_;
    int made_ = 0;
};

// Prefers the real particle file and falls back to a built-in configuration when the file is
// missing or create() returns null. maxParticles and size shape only the fallback; a system loaded
// from its file ignores them.
RefPtr<engine::ParticleSystem> particles(const std::string& file, engine::Director& director,
                                         int maxParticles, float size, StandIns& standIns) {
    if (engine::files().find(file)) {
        if (RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::create(file))
            return system;
    }
    // The spark must be on disk before the texture cache loads it further down. Later calls find
    // it through the lookup and do not write it again.
    standIns.spark("benchspark.png");
    engine::ParticleConfig c;
    c.maxParticles = maxParticles;
    c.lifespan = 1.5f;
    c.lifespanVariance = 0.5f;
    c.angle = 90;
    c.angleVariance = 360;
    c.speed = 60;
    c.speedVariance = 20;
    c.sourcePositionVariance = {20, 20};
    c.startSize = size;
    c.finishSize = size / 2;
    c.startColor = {1, 0.8f, 0.4f, 0.8f};
    c.finishColor = {1, 0.4f, 0.2f, 0};
    // Adding onto the destination makes overlapping sparks brighten each other, and the order they
    // are drawn in does not change the sum.
    c.blendSource = GL_SRC_ALPHA;
    c.blendDestination = GL_ONE;
    c.textureFileName = "benchspark.png";
    c.texture = director.textureCache().load("benchspark.png");
    return engine::ParticleSystem::createWithConfig(c, file);
}

// --- Scenes --------------------------------------------------------------------------------

struct Picture {
    Vec2 at;  // window fractions
    const char* name;
};

// Wraps one full-screen picture in an inverted clipping node whose stencil is the doll gauge's
// shape. The stencil stands at (0.8, 0.85) of the window, the same point where addHud() puts
// dollgauge.png at depth 2. The gauge lies beneath these pictures and shows through the hole, so
// both positions must change together.
RefPtr<engine::Node> cursePicture(const char* picture, Vec2 window) {
    RefPtr<engine::Sprite> stencil = engine::Sprite::create("dollgauge_0.png");
    RefPtr<engine::ClippingNode> clip = engine::ClippingNode::create(stencil);
    if (stencil) stencil->setPosition(0.8f * window.x, 0.85f * window.y);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.01f);
    // When the picture cannot be made, the clipping node is still returned, without a child.
    if (RefPtr<engine::Sprite> sprite = engine::Sprite::create(picture)) {
        sprite->setPosition(0.5f * window.x, 0.5f * window.y);
        clip->addChild(sprite);
    }
    return clip;
}

// Positions are fractions of the window, so the layout follows --window. A sprite, bar or label
// that cannot be created is left out and the rest is still added.
void addHud(engine::Node& layer, Vec2 window) {
    const float w = window.x, h = window.y;
    auto sprite = [&](const char* name, float x, float y, int z) {
        if (RefPtr<engine::Sprite> s = engine::Sprite::create(name)) {
            s->setPosition(x * w, y * h);
            layer.addChild(s, z);
        }
    };
    // The gauge and its meter go below the clipped pictures, which the scenes add at depth 4 or
    // more; the other HUD parts lie above them at 49 to 63.
    sprite("dollgauge.png", 0.8f, 0.85f, 2);
    sprite("dollgaugemeter.png", 0.92f, 0.85f, 3);
    sprite("exegauge_0.png", 0.8f, 0.8f, 51);
    sprite("calendar1.png", 0.17f, 0.78f, 49);
    sprite("bg_footer.png", 0.5f, 0.11f, 62);
    const float b = 0.15f;
    for (int k = 0; k < 4; ++k) {
        const std::string name = "menu" + std::to_string(k + 1) + ".png";
        // Spreads the four buttons evenly about the middle: the offsets -2.1, -0.7, 0.7 and 2.1
        // times 0.15 give x = 0.185, 0.395, 0.605 and 0.815.
        sprite(name.c_str(), 0.5f + (-2.1f + 1.4f * k) * b, 0.17f, 63);
    }
    sprite("switch1.png", 0.82f, 0.43f, 61);
    if (RefPtr<engine::ProgressBar> bar = engine::ProgressBar::create("exegauge_100.png")) {
        bar->setMidpoint({0, 0});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(60);
        // Same point as exegauge_0.png and one depth higher, so the filled part covers the empty
        // gauge.
        bar->setPosition(0.8f * w, 0.8f * h);
        layer.addChild(bar, 52);
    }
    struct Text {
        const char* text;
        float size, x, y;
    };
    const Text texts[] = {{"ヨミカの怨念", 17, 0.5f, 0.85f},
                          {"20％", 11, 0.67f, 0.85f},
                          {"お世話レベル：3", 17, 0.48f, 0.8f},
                          {"次のレベルまで　後40％", 11, 0.77f, 0.8f}};
    for (const Text& t : texts) {
        if (RefPtr<engine::Label> label =
                engine::Label::create(t.text, "fonts/ipamp.ttf", t.size * w / 480)) {
            label->setPosition(t.x * w, t.y * h);
            layer.addChild(label, 53);
        }
    }
}

RefPtr<engine::Scene> busyScene(engine::Director& director, Vec2 window, StandIns& standIns) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    RefPtr<engine::Layer> layer = engine::Layer::create();
    scene->addChild(layer, 1, 1);
    // The lit room, a mission picture and the doll's close-up, all beneath the creatures.
    layer->addChild(cursePicture("background1.png", window), 4, 3);
    layer->addChild(cursePicture("background0.png", window), 11, 54);
    layer->addChild(cursePicture("doll1_100.png", window), 23, 5);
    addHud(*layer, window);

    // 24 creatures with auras, wandering a little every frame.
    std::srand(7);
    for (int i = 0; i < 24; ++i) {
        RefPtr<engine::Sprite> creature = engine::Sprite::create("blackcreature1.png");
        // Places a creature between 5 and 95 percent of the width and between 33 and 73 percent of
        // the height. Both numbers are drawn before the creature is checked, so a missing sprite
        // does not shift the places of the others.
        const Vec2 at{window.x * (0.05f + 0.9f * (std::rand() % 1000) / 1000.0f),
                      window.y * (0.33f + 0.4f * (std::rand() % 1000) / 1000.0f)};
        RefPtr<engine::ParticleSystem> aura =
            particles("blackcreaturepart1a.plist", director, 40, 24, standIns);
        if (creature) {
            creature->setPosition(at);
            // The callback belongs to the creature, so it captures plain pointers: a RefPtr to the
            // creature would make it hold itself alive. The aura's pointer is good only while the
            // layer holds both, so an aura must not be removed before its creature.
            engine::Sprite* raw = creature.get();
            engine::ParticleSystem* auraRaw = aura.get();
            // Used as an angle in radians, so neighbouring creatures swing out of step.
            const float phase = static_cast<float>(i);
            creature->scheduleUpdate([raw, auraRaw, at, phase, t = 0.0f](float dt) mutable {
                t += dt;
                // Swings up to 10 units to either side of the starting point. Working from `at`
                // rather than the last position keeps rounding from adding up to a drift.
                const Vec2 p{at.x + 10 * std::sin(t + phase), at.y};
                raw->setPosition(p);
                if (auraRaw) auraRaw->setPosition(p.x, p.y - 0.2f * raw->contentSize().height);
            });
            layer->addChild(creature, 35, 10000 + i);
        }
        if (aura) {
            aura->setPosition(at);
            layer->addChild(aura, 36, 40000 + i);
        }
    }
    const char* prayers[] = {"prayeffect.plist", "prayeffect2.plist"};
    for (int i = 0; i < 2; ++i) {
        if (RefPtr<engine::ParticleSystem> pray =
                particles(prayers[i], director, 150, 48, standIns)) {
            pray->setPosition(window.x * (0.35f + 0.3f * i), window.y * 0.5f);
            layer->addChild(pray, 39, 45);
        }
    }
    return scene;
}

// Holds one clipped picture and the HUD, with no particles and no update callbacks of its own, so
// the cost measured on it is that of the loop and not of animation.
RefPtr<engine::Scene> idleScene(Vec2 window) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    RefPtr<engine::Layer> layer = engine::Layer::create();
    scene->addChild(layer, 1, 1);
    layer->addChild(cursePicture("background0.png", window), 47, 2);
    addHud(*layer, window);
    return scene;
}

// --- Measuring -----------------------------------------------------------------------------

// Times the renderer's frame, waiting for the GPU (glFinish) so the figure is the drawing's.
class TimedRenderer final : public engine::Renderer {
public:
    explicit TimedRenderer(engine::GlRenderer& inner) : inner_(inner) {}
    void renderFrame(const engine::FrameContents& frame) override {
        const auto start = Clock::now();
        inner_.renderFrame(frame);
        // GL calls may return before the drawing is done. Without this wait part of the work would
        // be counted in present() or in the next frame.
        engine::gl::api.Finish();
        last = secondsSince(start);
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
    // Seconds taken by the latest frame. The next renderFrame() overwrites it, so main() reads it
    // right after each step.
    double last = 0;

private:
    engine::GlRenderer& inner_;
};

// The least the desktop loop needs as an application. Launching builds nothing, because main() has
// already put the idle scene in the director.
class IdleApplication final : public engine::Application {
public:
    explicit IdleApplication(engine::Director& director) : director_(director) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { director_.stopAnimation(); }
    void applicationWillEnterForeground() override { director_.startAnimation(); }

private:
    engine::Director& director_;
};

struct Stats {
    double median, p95, max;
};

// Takes the samples by value, since sorting must not disturb the caller's order.
Stats stats(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty()) return {0, 0, 0};
    auto at = [&](double q) {
        // Picks the sample at index q * n, without interpolation: of 600 values the median is
        // index 300 and p95 index 570. The min keeps the index inside the list for a q near 1.
        return values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
    };
    return {at(0.5), at(0.95), values.back()};
}

void printStats(const char* what, const std::vector<double>& seconds) {
    const Stats s = stats(seconds);
    std::printf("  %-8s median %6.2f ms   p95 %6.2f ms   max %6.2f ms\n", what, s.median * 1e3,
                s.p95 * 1e3, s.max * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    // Read before anything else, together with the clock: the time to the first frame is this age
    // plus what main() has spent since.
    const double ageAtMain = processAge();
    const auto mainStart = Clock::now();
    int frames = 600;
    double idleSeconds = 10;
    int width = 720, height = 1280;
    const char* save = nullptr;
    // Options are read as name and value pairs. A last argument without a partner is ignored, and
    // an unknown name is passed over together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--idle")) idleSeconds = std::atof(argv[i + 1]);
        if (!std::strcmp(argv[i], "--window")) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (!std::strcmp(argv[i], "--save")) save = argv[i + 1];
    }
    engine::setLogLevel(engine::LogLevel::warning);

    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(options);
    if (!window) return 1;

    StandIns standIns(std::filesystem::temp_directory_path() /
                      ("yomika-render-bench-" + std::to_string(getpid())));
    engine::FileLookup files({YOMIKA_RESOURCE_DIR, standIns.folder()});
    engine::EventCenter events;
    engine::services().files = &files;
    engine::services().events = &events;

    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    auto director = std::make_unique<engine::Director>(engine::Size{size.x, size.y});
    // Ties the scale to pictures 640 pixels wide, the width of the backgrounds below: a window of
    // 720 gives 640 / 720 = 0.889.
    director->setContentScaleFactor(640.0f / size.x);
    std::unique_ptr<engine::GlRenderer> gl =
        engine::GlRenderer::create({size.x, size.y}, window->pixelWidth(), window->pixelHeight());
    if (!gl) return 1;
    // The director draws through the wrapper during the busy scene, so each step leaves its
    // drawing time in timed.last.
    TimedRenderer timed(*gl);
    director->setRenderer(&timed);

    for (const char* name : {"background0.png", "background1.png", "doll1_100.png"})
        standIns.picture(name, 640, 1136, {40, 30, 50, 255});
    standIns.picture("dollgauge_0.png", 220, 48, {200, 40, 40, 255}, 6);
    standIns.picture("dollgauge.png", 220, 48, {90, 90, 90, 255}, 2);
    standIns.picture("dollgaugemeter.png", 200, 40, {20, 20, 20, 255});
    standIns.picture("exegauge_0.png", 220, 40, {90, 90, 90, 255}, 2);
    standIns.picture("exegauge_100.png", 216, 36, {60, 200, 60, 255});
    standIns.picture("calendar1.png", 120, 120, {220, 220, 200, 255});
    standIns.picture("bg_footer.png", 640, 180, {30, 20, 20, 255});
    for (int k = 1; k <= 4; ++k)
        standIns.picture("menu" + std::to_string(k) + ".png", 120, 120, {120, 60, 60, 255}, 4);
    standIns.picture("switch1.png", 100, 140, {160, 160, 120, 255}, 4);
    standIns.picture("blackcreature1.png", 96, 96, {5, 5, 5, 230}, 10);
    standIns.font("fonts/ipamp.ttf");

    director->runWithScene(busyScene(*director, size, standIns));

    // First frame: from process start to a finished picture.
    director->step(0);
    window->present();
    const double firstFrame = ageAtMain + secondsSince(mainStart);

    for (int i = 0; i < 30; ++i)
        director->step(1.0f / 60);  // particles fill up

    std::vector<double> update, render, present, total;
    std::vector<double> drawCalls;
    std::size_t particlesSeen = 0;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        // The step is a fixed sixtieth of a second whatever the real time taken, so slow and fast
        // machines animate the same frames.
        director->step(1.0f / 60);
        const double step = secondsSince(start);
        const auto beforePresent = Clock::now();
        window->present();
        present.push_back(secondsSince(beforePresent));
        render.push_back(timed.last);
        // Drawing happens inside step(), so the rest of the step is the update: a step of 9 ms
        // with 6 ms of drawing leaves 3 ms.
        update.push_back(step - timed.last);
        total.push_back(secondsSince(start));
        drawCalls.push_back(static_cast<double>(gl->drawCallsLastFrame()));
    }
    // Has to come before the idle scene is shown, or the picture would no longer be of the busy
    // one.
    if (save && !gl->saveLastFrame(save)) std::printf("could not save %s\n", save);
    {
        std::vector<RefPtr<engine::Node>> nodes;
        director->runningScene()->collectTree(nodes);
        for (const RefPtr<engine::Node>& node : nodes) {
            // The kind is checked first because the static_cast does no check of its own. The
            // count is a single reading after the last frame, not a median.
            if (node->kind() == engine::NodeKind::particles)
                particlesSeen += static_cast<engine::ParticleSystem&>(*node).particleCount();
        }
    }

    // Mesa's software renderer takes its number of worker threads from this variable, so figures
    // compare only between runs with the same value.
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("busy scene at %d x %d, %d frames, llvmpipe threads %s, stand-in files %d\n", width,
                height, frames, threads ? threads : "default", standIns.made());
    printStats("update", update);
    printStats("render", render);
    printStats("present", present);
    printStats("frame", total);
    const Stats calls = stats(drawCalls);
    std::printf("  draw calls per frame: median %.0f, max %.0f; quads %zu; live particles %zu\n",
                calls.median, calls.max, gl->quadsLastFrame(), particlesSeen);
    std::printf("time from process start to the first frame: %.0f ms\n", firstFrame * 1e3);

    // Idle: the real desktop loop, paced at the frame interval, on a still scene.
    if (idleSeconds > 0) {
        // Leaves the timing wrapper out, so the idle figures do not include a glFinish after each
        // frame.
        director->setRenderer(gl.get());
        director->replaceScene(idleScene(size));
        // One step before the measurement keeps the scene change and its first drawing out of the
        // CPU figure.
        director->step(1.0f / 60);
        RefPtr<engine::Node> timer = engine::Node::create();
        director->runningScene()->addChild(timer);
        std::size_t idleCalls = 0;
        // Ends the loop from inside after idleSeconds. The callback refers to locals of this
        // block, which stay alive because runDesktopLoop() is called within it.
        timer->scheduleOnce(
            "end",
            [&] {
                idleCalls = gl->drawCallsLastFrame();
                director->end();
            },
            static_cast<float>(idleSeconds));
        IdleApplication application(*director);
        const double cpuBefore = cpuSeconds();
        const auto idleStart = Clock::now();
        const std::uint64_t drawnBefore = director->framesDrawn();
        yomika::desktop::runDesktopLoop(*window, *gl, *director, application);
        const double wall = secondsSince(idleStart);
        const double cpu = cpuSeconds() - cpuBefore;
        std::printf(
            "idle scene in the desktop loop: %.1f s, %llu frames, CPU %.1f %% of one core, draw "
            "calls %zu\n",
            wall, static_cast<unsigned long long>(director->framesDrawn() - drawnBefore),
            100 * cpu / wall, idleCalls);
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the highest value of the whole run, so it covers
    // both the busy and the idle scene.
    std::printf("peak memory (max RSS): %.1f MB\n", usage.ru_maxrss / 1024.0);

    // The director goes first because it holds a plain pointer to the renderer. The services are
    // cleared last, while the lookup and event centre they point to are still alive, and the
    // window is destroyed after them on return.
    director.reset();
    gl.reset();
    engine::fontCache().clear();
    engine::services().files = nullptr;
    engine::services().events = nullptr;
    return 0;
}
