#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/DebugMode.h"
#include "game/model/SavedKeys.h"
#include "tests/care/CareFixture.h"

namespace endingtest {

using maintest::Json;
namespace slot = yomika::slot;

inline constexpr int kDay = 86400;

// A returning player whose story is ready to end at the next light-on: the pictures and sounds
// of the endings, the finish scene and the splash scenes, and a count of the posts of the
// events the endings send.
class EndingsTest : public caretest::CareTest {
protected:
    void SetUp() override {
        CareTest::SetUp();
        const auto resources = folder_ / "resources";
        for (const char* name : {"logo.png",           "gameover1.png",       "gameovermessage.png",
                                 "endingmessage1.png", "endingmessage2.png",  "endingmessage3.png",
                                 "calendar8a.png",     "ending1message.png",  "ending2image.png",
                                 "ending2image1.png",  "ending2message.png",  "background_w.png",
                                 "background16.png",   "ending3image.png",    "ending3image1.png",
                                 "ending3image2.png",  "ending3message1.png", "ending3message2.png",
                                 "debug.png",          "menubackground2.png", "background0.png"}) {
            maintest::makePicture(resources, name, 64, 48);
        }
        for (int n = 1; n <= 7; ++n)
            maintest::makePicture(resources, "debugbutton" + std::to_string(n) + ".png", 64, 48);
        std::filesystem::copy_file(resources / "lvupeffect.plist",
                                   resources / "ending3particle.plist");
    }
    void TearDown() override {
        yomika::enableDebugMenu(false);
        CareTest::TearDown();
    }

    // From the eighth day on, at this level; all curses cleared when asked.
    void startOnDayNine(int level, bool allCursesCleared = false) {
        setSaved("startTime", kStart - 9 * kDay);
        setSaved("level", level);
        for (int n = 2; n <= 12; ++n)
            runtime_->settings().setBool(yomika::saved::info(yomika::saved::curse(n)).name,
                                         allCursesCleared);
        start();
        for (const char* name :
             {"endingEvent2bLayerOn", "endingEvent3b", "endingEvent3c", "endingEvent3d",
              "letteralbumPop12", "MenuGame2LayerReturnLayer", "makeNormalEndingMessage",
              "makeGoodEndingMessage", "makeGameOverMessage"}) {
            runtime_->events().subscribe(this, name, [this, name] { ++posts[name]; });
        }
    }

    // The layer that the running scene holds first (the finish and splash scenes hold one).
    template <class T>
    T* runningLayer() {
        engine::Scene* running = runtime_->director().runningScene();
        if (!running || running->children().empty()) return nullptr;
        return dynamic_cast<T*>(running->children().front().get());
    }
    std::string runningClass() {
        engine::Scene* running = runtime_->director().runningScene();
        if (!running || running->children().empty()) return "(none)";
        return running->children().front()->className();
    }

    static std::string pictureOf(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite ? sprite->pictureName() : "(no sprite)";
    }
    bool visible(int tag) {
        engine::Node* n = node(tag);
        return n && n->isVisible();
    }

    // Runs until `t` seconds after the game time `from`: taps take game time of their own.
    void runUntil(double from, double t) {
        const double left = from + t - gameTime();
        if (left > 0) play("run " + std::to_string(left) + "\n");
    }

    // Taps all over the window and the Back key: none may shorten or break an overlay.
    void tapEverywhere() { play("tap 0.5 0.5\ntap 0.1 0.9\ntap 0.9 0.1\ntap 0.82 0.43\nback\n"); }
};

}  // namespace endingtest
