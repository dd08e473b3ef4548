#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "game/menus/MenuGame1Layer.h"
#include "tests/main/MainSceneFixture.h"

namespace caretest {

using maintest::Json;
namespace slot = yomika::slot;

// The pictures and particle files of the care menu, the care actions and the creatures, on
// top of the main scene's, with plain sizes so the hit boxes are known.
inline void writeCareResources(const std::filesystem::path& folder) {
    for (const char* name :
         {"hasami1.png", "menubackground1.png", "button_offering.png", "button_offeringp.png",
          "button_cuthair.png", "button_cuthairp.png", "button_return.png", "button_returnp.png"}) {
        maintest::makePicture(folder, name, 64, 48);
    }
    for (const char* name :
         {"prayeffect.plist", "prayeffect2.plist", "particleHairTexture.plist",
          "blackCreature1.plist", "blackcreaturepart1a.plist", "blackcreturezero.plist"}) {
        std::filesystem::copy_file(folder / "lvupeffect.plist", folder / name);
    }
}

// A returning player in the dark room, the next outbreak far off, with a count of every post
// of the events that care sends.
class CareTest : public maintest::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        writeCareResources(folder_ / "resources");
        setSaved("member", true);
        setSaved("tutorialFlag", false);
        setSaved("startTime", kStart);
        setSaved("lastLoginTime", kStart);
        setSaved("lastDollGaugeMaxTime", kStart);
        setSaved("eventOutBreakTime", 3600);
        setSaved("lastBlackCretureCount", 0);
    }
    void TearDown() override {
        if (runtime_) runtime_->events().unsubscribeAll(this);
        MainSceneTest::TearDown();
    }

    // Launches, then counts the posts of the watched events from here on.
    void start() {
        launch();
        for (const char* name :
             {"offering", "cutHairing", "returning", "makeNormalMessage", "makeNoGoodMessage",
              "makeGoodMessage", "makeContinueMessage", "returnLayer", "levelUpEvent"}) {
            runtime_->events().subscribe(this, name, [this, name] { ++posts[name]; });
        }
        play("run 0.1\n");
        (void)audio_->takeCalls();
    }

    // A tap at a point of the scene (window points).
    void tapPoint(engine::Vec2 p) {
        char line[64];
        std::snprintf(line, sizeof line, "tap %.5f %.5f\n", p.x / kWidth, p.y / kHeight);
        play(line);
    }
    void tapNode(const engine::Node* n) {
        ASSERT_NE(n, nullptr);
        tapPoint(n->worldPosition());
    }
    // The first button of the menu with this tag in the scene.
    engine::MenuItem* buttonOf(int menuTag) {
        engine::Node* menu = node(menuTag);
        if (!menu) return nullptr;
        for (const auto& child : menu->children()) {
            if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) return item;
        }
        return nullptr;
    }
    void lightOn() {
        tapNode(buttonOf(slot::lightSwitch.tag));
        ASSERT_TRUE(gameBool("lightOn"));
    }
    // The newest care menu, or null.
    yomika::MenuGame1Layer* careMenu() {
        yomika::MenuGame1Layer* found = nullptr;
        for (const auto& child : scene().children()) {
            if (auto* menu = dynamic_cast<yomika::MenuGame1Layer*>(child.get())) found = menu;
        }
        return found;
    }
    int careMenuCount() {
        return static_cast<int>(std::count_if(
            scene().children().begin(), scene().children().end(),
            [](auto& c) { return dynamic_cast<yomika::MenuGame1Layer*>(c.get()) != nullptr; }));
    }
    void openCareMenu() {
        tapNode(buttonOf(slot::menuButtonTagBase + 1));
        ASSERT_NE(careMenu(), nullptr);
        ASSERT_TRUE(careMenu()->isVisible());
    }
    engine::MenuItem* careButton(int itemTag) {
        yomika::MenuGame1Layer* menu = careMenu();
        if (!menu) return nullptr;
        for (const auto& child : menu->children()) {
            if (child->kind() != engine::NodeKind::menu) continue;
            if (auto* item = dynamic_cast<engine::MenuItem*>(child->childByTag(itemTag)))
                return item;
        }
        return nullptr;
    }
    // The care menu opened from the lit room and one of its buttons pressed.
    void chooseCare(int itemTag) {
        openCareMenu();
        tapNode(careButton(itemTag));
    }

    int effectCount(const std::vector<Json>& calls, const std::string& file) {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Json& c) {
            return c["op"].string == "effect" && c.has("file") && c["file"].string == file;
        }));
    }
    // Every child of the scene with this tag, in child order.
    std::vector<engine::Node*> allWithTag(int tag) {
        std::vector<engine::Node*> found;
        for (const auto& child : scene().children()) {
            if (child->tag() == tag) found.push_back(child.get());
        }
        return found;
    }
    std::string particleFile(const engine::Node* n) {
        auto* p = dynamic_cast<const engine::ParticleSystem*>(n);
        return p ? p->plistName() : "";
    }

    int savedOr(const char* key, int missing) { return runtime_->settings().getInt(key, missing); }

    std::map<std::string, int> posts;
};

}  // namespace caretest
