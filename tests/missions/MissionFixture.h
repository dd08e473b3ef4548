#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "game/overlays/NovelFrame.h"
#include "tests/care/CareFixture.h"

namespace missiontest {

using maintest::Json;
namespace slot = yomika::slot;

// The pictures, sounds' particles and hit zones of the curse missions, small and apart from
// each other so every item can be tapped on its own.
inline void writeMissionResources(const std::filesystem::path& folder) {
    for (const char* name :
         {"cursemission2item1.png", "cursemission3item1.png", "cursemission4item1.png",
          "cursemission5item1.png", "cursemission7item2.png", "cursemission8item1.png",
          "cursemission9item1.png", "cursemission10decision.png", "cursemission10item1.png",
          "cursemission11decision.png", "cursemission12item1.png", "cursemission12item2.png",
          "cursemission12item3.png", "cursemission12item4.png", "cursemission12item5.png",
          "cursemisson6decision.png"}) {
        maintest::makePicture(folder, name, 40, 40);
    }
    for (const char* name :
         {"cursemission2item2.png", "cursemission3item2.png", "cursemission5item2.png",
          "cursemission9item2.png", "cursemission11item2.png", "cursemission12item6.png"}) {
        maintest::makePicture(folder, name, 64, 48);
    }
    maintest::makePicture(folder, "cursemisson2decision.png", 100, 200);
    // Hung from its right end: long and thin.
    maintest::makePicture(folder, "cursemission11item1.png", 200, 20);
    std::filesystem::copy_file(folder / "lvupeffect.plist", folder / "cursemission2.plist");
}

// A returning player in the dark room at a mission's level, with its letter read.
class MissionTest : public caretest::CareTest {
protected:
    void SetUp() override {
        CareTest::SetUp();
        writeMissionResources(folder_ / "resources");
        setSaved("dollState", 0);
        setSaved("exe", 0);
    }

    // The saved flags of a player on the level with its letter read.
    void atLevelWithLetter(int level) {
        setSaved("level", level);
        setSaved(numbered("letter%d", level), true);
    }
    // The game began day - 1 days ago: the launch counts the day number from that.
    void onDay(int day) { setSaved("startTime", kStart - (day - 1) * 86400); }
    // Launches, counting the clear messages, and switches the light on.
    void startLit() {
        start();
        runtime_->events().subscribe(this, "missionClearMessage",
                                     [this] { ++posts["missionClearMessage"]; });
        lightOn();
        (void)audio_->takeCalls();
    }

    bool savedFlag(const std::string& key) { return runtime_->settings().getBool(key, false); }
    bool curseSaved(int level) { return savedFlag(numbered("curse%d", level)); }

    // Whatever a clear left pending plays out first; the message after the light-off is
    // closed as the player closes it.
    void relight() {
        play("run 4\n");
        if (gameBool("lightOn")) scene().light().switchLiteOff();
        play("run 1.5\n");
        closeMessages();
        lightOn();
        (void)audio_->takeCalls();
    }
    void closeMessages() {
        for (int i = 0; i < 4; ++i) {
            engine::Node* message = node(slot::messageLayer.tag);
            if (!message || !message->isVisible()) return;
            engine::Node* frame = message->childByTag(yomika::novel::frameTag);
            for (const auto& child : message->children()) {
                if (!frame) frame = child->childByTag(yomika::novel::frameTag);
            }
            if (!frame) return;
            tapNode(frame);
            play("run 1\n");
        }
    }

    static std::string numbered(const char* pattern, int n) {
        char text[48];
        std::snprintf(text, sizeof text, pattern, n);
        return text;
    }

    // The middle of the node's box, where the player would put a finger.
    static engine::Vec2 middleOf(const engine::Node& n) {
        const engine::Rect box = n.boundingBox();
        return {box.midX(), box.midY()};
    }
    // No such node, no tap: the plays that must do nothing never bring some items out.
    void tapTag(int tag) {
        if (engine::Node* n = node(tag)) tapPoint(middleOf(*n));
    }
    void tapAt(float fx, float fy) { tapPoint({fx * kWidth, fy * kHeight}); }
    // A finger kept moving over the node for the seconds given, a few points either side of
    // its middle.
    void rubTag(int tag, double seconds) {
        engine::Node* n = node(tag);
        if (!n) return;
        const engine::Vec2 m = middleOf(*n);
        char line[96];
        std::snprintf(line, sizeof line, "drag %.5f %.5f %.5f %.5f %.3f\n", (m.x - 4) / kWidth,
                      m.y / kHeight, (m.x + 4) / kWidth, m.y / kHeight, seconds);
        play(line);
    }

    // The picture drawn by a curse picture: a clipping node through the care gauge's shape,
    // inverted, holding one sprite. Empty when the node is not one.
    static std::string cursePictureOf(const engine::Node* n) {
        auto* clip = dynamic_cast<const engine::ClippingNode*>(n);
        if (!clip || !clip->isInverted() || clip->alphaThreshold() > 0.011f) return "";
        auto* stencil = dynamic_cast<const engine::Sprite*>(clip->stencil());
        if (!stencil || stencil->pictureName() != "dollgauge_0.png") return "";
        if (clip->children().size() != 1) return "";
        auto* picture = dynamic_cast<const engine::Sprite*>(clip->children().front().get());
        return picture ? picture->pictureName() : "";
    }
    static std::string pictureOf(const engine::Node* n) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(n);
        return sprite ? sprite->pictureName() : "";
    }
    int zOf(const engine::Node* n) { return n ? n->zOrder() : -1; }

    // Every mission member of `dump game` (flags, counters, the falling item), as text.
    std::map<std::string, std::string> missionMembers() {
        std::map<std::string, std::string> out;
        for (const auto& [name, value] : dumpGame().object) {
            if (name.rfind("mission", 0) != 0 || name == "missionCleared") continue;
            switch (value.type) {
                case Json::Type::boolean:
                    out[name] = value.boolean ? "true" : "false";
                    break;
                case Json::Type::number:
                    out[name] = std::to_string(value.number);
                    break;
                case Json::Type::string:
                    out[name] = value.string;
                    break;
                default:
                    out[name] = "null";
            }
        }
        return out;
    }
};
}  // namespace missiontest
