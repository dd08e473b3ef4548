#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backend/headless/NullRenderer.h"
#include "backend/headless/RecordingAudioDevice.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"
#include "game/Host.h"
#include "game/host/RecordingHost.h"
#include "game/main/MainGameScene.h"
#include "game/model/InitUserService.h"
#include "game/model/SavedKeys.h"
#include "harness/HarnessRenderer.h"
#include "tests/harness/Json.h"
#include "tests/support/InProcessGameTest.h"
#include "tests/support/Pictures.h"

namespace lighttest {

using yomika::harness::test::Json;
using yomika::harness::test::JsonReader;
namespace slot = yomika::slot;

inline constexpr SDL_Color kDarkRoomColour{20, 20, 60, 255};
inline constexpr SDL_Color kLitRoomColour{40, 200, 40, 255};

// A resource folder of plain pictures of known sizes and small particle files: everything the
// room, the doll, the creatures and the rewards load.
inline void writeLightResources(const std::filesystem::path& folder) {
    const auto makePicture = [&](const std::string& name, int w, int h,
                                 SDL_Color colour = {200, 40, 40, 255}) {
        yomika::test::makePicture(folder, name, w, h, colour);
    };
    // The two rooms fill the window (640 pixels wide at 540 points), each in its own colour.
    makePicture("background0.png", 640, 1138, kDarkRoomColour);
    makePicture("background1.png", 640, 1138, kLitRoomColour);
    for (const char* name : {"bg_footer.png",       "dollgauge.png",       "dollgauge_0.png",
                             "dollgaugemeter.png",  "exegauge_0.png",      "exegauge_100.png",
                             "switch1.png",         "switch1p.png",        "hikagemono.png",
                             "button_pray.png",     "button_prayp.png",    "novelFrame.png",
                             "novel_arrow.png",     "popupbackground.png", "button_ok.png",
                             "spark.png",           "dool1_hair2.png",     "dool1_hair3.png",
                             "dool1_hair4.png",     "dool1_hair5.png",     "hasami1.png",
                             "menubackground1.png", "button_offering.png", "button_offeringp.png",
                             "button_cuthair.png",  "button_cuthairp.png", "button_return.png",
                             "button_returnp.png"}) {
        makePicture(name, 64, 48);
    }
    // Creature sheets of their own sizes, so a creature's picture tells its sheet.
    makePicture("blackcreature1.png", 40, 30);
    makePicture("blackcreature3.png", 44, 34);
    makePicture("hikagemonocleature1.png", 50, 30);
    makePicture("hikagemonocleature2.png", 52, 30);
    makePicture("hikagemonocleature3.png", 54, 30);
    for (int k = 1; k <= 4; ++k) {
        for (const char* form : {"menu%d.png", "menu%dp.png", "menu%dn.png"}) {
            char name[32];
            std::snprintf(name, sizeof name, form, k);
            makePicture(name, 100, 80);
        }
    }
    for (int n = 1; n <= 16; ++n) {
        for (const char* form :
             {"calendar%d.png", "doll%d.png", "doll%d_100.png", "doll%d_100_100.png"}) {
            char name[32];
            std::snprintf(name, sizeof name, form, n);
            makePicture(name, 64, 48);
        }
    }
    for (const char* name :
         {"lvupeffect.plist", "prayeffect.plist", "prayeffect2.plist", "blackcreaturepart1a.plist",
          "blackcreturezero.plist", "blackCreature1.plist", "particleHairTexture.plist"}) {
        yomika::test::writeParticleFile(folder, name, 10);
    }
    yomika::test::linkFonts(folder);
}

// Launches straight into the main scene, with the game's own background and foreground calls.
class LightApplication final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        yomika::test::enterMainScene(*engine::Director::current());
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director::current()->stopAnimation();
        engine::audio().pauseMusic();
        yomika::saved::set(yomika::saved::lastLoginTime, engine::clock().now());
        engine::events().post("backGrounding");
    }
    void applicationWillEnterForeground() override {
        engine::Director::current()->startAnimation();
        engine::audio().resumeMusic();
        engine::events().post("forGraounding");
    }
};

// A headless main scene on a virtual clock, with its own data directory and a resource folder
// of plain pictures and small particle files, played through the harness's script runner.
class LightTest : public yomika::test::InProcessGameTest {
public:
    void SetUp() override {
        setUpGame("yomika-light");
        makeResources();
    }

    void TearDown() override {
        console_.reset();
        runtime_.reset();
        renderer_.reset();
        InProcessGameTest::TearDown();
    }

    // The runtime with the null renderer, or with `gl` the offscreen GL one (false when this
    // machine cannot make one).
    bool start(bool gl = false) {
        std::string error;
        renderer_ = yomika::harness::makeHarnessRenderer(gl, {kWidth, kHeight}, error);
        if (!renderer_) return false;
        gl_ = gl;
        startRuntime(*renderer_);
        return true;
    }

    // A returning player, past the tutorial, launching now (the virtual clock), whose doll is
    // in `dollState`, with `creatures` gathered and the gauge last full `gaugeMinutesAgo`
    // minutes ago; the next outbreak is 600 s after that.
    void launchReturning(int dollState, int creatures = 0, int gaugeMinutesAgo = 0,
                         bool gl = false) {
        if (!runtime_) {
            ASSERT_TRUE(start(gl));
        }
        auto& s = runtime_->settings();
        const std::int32_t now = clock_->now();
        yomika::saved::writeFirstLaunchValues();
        s.setBool("member", true);
        s.setInt("startTime", now);
        s.setInt("lastLoginTime", now);
        s.setInt("lastBlackCretureCount", creatures);
        s.setInt("eventOutBreakTime", 600);
        s.setInt("lastDollGaugeMaxTime", now - gaugeMinutesAgo * 60);
        s.setInt("dollState", dollState);
        ASSERT_TRUE(application_.applicationDidFinishLaunching());
        // UserInit may have drawn a new need; the test's own state stands.
        s.setInt("dollState", dollState);
        attachConsole(application_, *renderer_, gl_);
        play("run 0.05\n");
        dumpAudio();
    }

    // The text the last play() printed, as printed.
    std::string lastOutput() const { return console_->lastOutput(); }
    std::vector<Json> dumpAudio() { return play("dump audio\n").at(0)["audio"].array; }

    // The light switch, pressed as a player would.
    void pressSwitch() { play("tap 0.82 0.43\n"); }

    yomika::MainGameScene& scene() {
        auto* scene = dynamic_cast<yomika::MainGameScene*>(
            runtime_->director().runningScene()->childByTag(slot::mainLayer.tag));
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    engine::Node* node(int tag) { return scene().childByTag(tag); }
    int countTagged(int tag) {
        int n = 0;
        for (const auto& child : scene().children())
            n += child->tag() == tag ? 1 : 0;
        return n;
    }
    int savedInt(const char* key) { return runtime_->settings().getInt(key, -1); }
    static std::string pictureOf(const engine::Node* n) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(n);
        return sprite && sprite->texture() ? sprite->texture()->name() : "";
    }
    static int countPlayed(const std::vector<Json>& calls, const std::string& op,
                           const std::string& file) {
        int n = 0;
        for (const Json& call : calls) {
            if (call["op"].string == op && (file.empty() || call["file"].string == file)) ++n;
        }
        return n;
    }
    static bool played(const std::vector<Json>& calls, const std::string& op,
                       const std::string& file) {
        return countPlayed(calls, op, file) > 0;
    }

    // The first whole second from `from` at which the light-on's draw gives the special
    // creatures, or not.
    static std::int32_t secondWithSpecialCreatures(bool special, std::int32_t from = kStart) {
        for (std::int32_t t = from;; ++t) {
            srand48(t);
            if ((lrand48() % 3 == 2) == special) return t;
        }
    }

    void makeResources() { writeLightResources(folder_ / "resources"); }

    std::unique_ptr<engine::Renderer> renderer_;
    bool gl_ = false;
    LightApplication application_;
};

}  // namespace lighttest
