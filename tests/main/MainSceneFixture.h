/*
 * Gives main-scene tests a generated resource folder and a headless runtime that they steer from
 * three sides: script commands through play(), the settings store, and the live nodes of the
 * scene. SetUp writes the resources and starts the runtime; a test then stores its starting values
 * and calls launch(), which builds the scene and attaches the console for the script. The scene,
 * node and label helpers look things up afresh on each call, so they need launch() first and show
 * the state of that moment. The resource writer stands outside the fixture because the test that
 * runs the real program fills its own folder with it.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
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
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"
#include "game/Host.h"
#include "game/host/RecordingHost.h"
#include "game/main/MainGameScene.h"
#include "game/model/InitUserService.h"
#include "game/model/SavedKeys.h"
#include "game/scenes/GameApplication.h"
#include "tests/harness/Json.h"
#include "tests/support/InProcessGameTest.h"
#include "tests/support/Pictures.h"

namespace maintest {

using yomika::harness::test::Json;
using yomika::harness::test::JsonReader;

using yomika::test::makePicture;

// Plain pictures of known sizes for every file the main scene loads, the fonts, and one
// particle file.
inline void writeTestResources(const std::filesystem::path& folder) {
    for (const char* name : {"background0.png",
                             "background1.png",
                             "background6.png",
                             "background6a.png",
                             "background13.png",
                             "background14.png",
                             "background15.png",
                             "bg_footer.png",
                             "dollgauge.png",
                             "dollgauge_0.png",
                             "dollgaugemeter.png",
                             "exegauge_0.png",
                             "exegauge_100.png",
                             "switch1.png",
                             "switch1p.png",
                             "hikagemono.png",
                             "blackcreature1.png",
                             "blackcreature3.png",
                             "hikagemonocleature1.png",
                             "hikagemonocleature2.png",
                             "hikagemonocleature3.png",
                             "button_pray.png",
                             "button_prayp.png",
                             "novelFrame.png",
                             "novel_arrow.png",
                             "popupbackground.png",
                             "button_ok.png",
                             "spark.png",
                             "dool1_hair2.png",
                             "dool1_hair3.png",
                             "dool1_hair4.png",
                             "dool1_hair5.png",
                             "menubackground1.png",
                             "button_offering.png",
                             "button_offeringp.png",
                             "button_cuthair.png",
                             "button_cuthairp.png",
                             "button_return.png",
                             "button_returnp.png"}) {
        makePicture(folder, name, 64, 48);
    }
    // Twelve menu pictures, menu1.png to menu4n.png. Their width of 100 enters the tap positions
    // of the tests: the care button is hit at 0.5 − 2.1 × 100/640 = 0.171875, so another width
    // here would move it away from the tap.
    for (int k = 1; k <= 4; ++k) {
        for (const char* form : {"menu%d.png", "menu%dp.png", "menu%dn.png"}) {
            char name[32];
            std::snprintf(name, sizeof name, form, k);
            makePicture(folder, name, 100, 80);
        }
    }
    for (int n = 1; n <= 16; ++n) {
        for (const char* form :
             {"calendar%d.png", "doll%d.png", "doll%d_100.png", "doll%d_100_100.png"}) {
            // The longest name, doll16_100_100.png, takes 18 characters and the closing null, well
            // within 32.
            char name[32];
            std::snprintf(name, sizeof name, form, n);
            makePicture(folder, name, 64, 48);
        }
    }
    yomika::test::linkFonts(folder);
    // The one particle file written here; a test that wants another effect copies it under that
    // name, as the aura test does for blackcreaturepart1a.plist.
    yomika::test::writeParticleFile(folder, "lvupeffect.plist", 20);
}

// A headless game on a virtual clock with its own data directory and a resource folder of
// plain pictures of known sizes, played by the harness's script runner with the game's own
// application object.
class MainSceneTest : public yomika::test::InProcessGameTest {
public:
    void SetUp() override {
        setUpGame("yomika-main");
        // Comes after setUpGame, since folder_ is needed here, and before the runtime starts on
        // that folder.
        writeTestResources(folder_ / "resources");
        startRuntime(renderer_);
    }

    // Saved values to write before the launch, as a returning player's store would hold them.
    void setSaved(const std::string& key, int value) { runtime_->settings().setInt(key, value); }
    // The argument's type picks the setter: true goes to setBool, 1 to setInt. A string literal
    // would also land here, as pointers convert to bool.
    void setSaved(const std::string& key, bool value) { runtime_->settings().setBool(key, value); }

    // Straight into the main scene, as the logo scene would go after its second: the saved
    // state is made or refreshed, then the scene is built.
    void launch() {
        // Values that shape the build must be stored by now. A later one needs its refresh call to
        // show, as makeDollGaugeUpdate2 does for a gauge of 60.
        yomika::test::enterMainScene(runtime_->director());
        attachConsole(application_, renderer_, false);
    }

    Json dumpState() { return play("dump state\n").at(0)["state"]; }
    // A dump holds the calls since the previous one, so tests drop one result to leave earlier
    // sounds out of the next check.
    std::vector<Json> dumpAudio() { return play("dump audio\n").at(0)["audio"].array; }

    yomika::MainGameScene& scene() {
        auto* scene = dynamic_cast<yomika::MainGameScene*>(
            runtime_->director().runningScene()->childByTag(yomika::slot::mainLayer.tag));
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    // Takes creature tags as well as slot tags: 10000 is the first creature and 40000 its aura.
    engine::Node* node(int tag) { return scene().childByTag(tag); }
    std::string labelText(int tag) {
        // The cast gives null both for an absent node and for one that is no label, so a
        // comparison fails with readable text. The text can lag behind the store: after care the
        // saved gauge is 100 while the grudge label still reads 40％.
        auto* label = dynamic_cast<engine::Label*>(node(tag));
        return label ? label->text() : "(no label)";
    }
    // The fallback of -1 keeps an unset key from passing for a stored 0.
    int savedInt(const char* key) { return runtime_->settings().getInt(key, -1); }
    static bool played(const std::vector<Json>& calls, const std::string& op,
                       const std::string& file) {
        // One match is enough, whatever its place or number; an empty list gives false.
        for (const Json& call : calls) {
            if (call["op"].string == op && call.has("file") && call["file"].string == file)
                return true;
        }
        return false;
    }

    engine::NullRenderer renderer_;
    // Goes to the background and comes back for the script runner.
    yomika::GameApplication application_;
};

}  // namespace maintest
