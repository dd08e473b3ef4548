#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/files/FileLookup.h"
#include "engine/input/TouchListener.h"
#include "engine/media/FontCache.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"
#include "game/WindowGeometry.h"
#include "tests/support/BuiltResources.h"

namespace overlaytest {

// A running scene under a director with every service the overlays use: an in-memory
// settings store, a virtual clock, the event centre, silent audio, and a resource folder of
// small pictures under the game's names beside the fonts the game ships.
class OverlayTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr std::int32_t kStart = 1735657200;
    static constexpr engine::Size kWindow{640, 960};

    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("yk_overlays_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fonts");
        yomika::test::linkFonts(folder_);
        makePicture("background0.png", 640, 960);
        makePicture("novelFrame.png", 600, 220);
        makePicture("novel_arrow.png", 40, 40);
        makePicture("popupbackground.png", 500, 300);
        makePicture("button_ok.png", 160, 60);
        makePicture("exegauge_100.png", 200, 20);
        makePicture("creature.png", 40, 40);

        files_ = std::make_unique<engine::FileLookup>(std::vector{folder_});
        settings_ = engine::SettingsStore::inMemory();
        engine::services().settings = settings_.get();
        engine::services().clock = &clock_;
        engine::services().events = &events_;
        engine::services().audio = &audio_;
        engine::services().files = files_.get();
        engine::fontCache().clear();
        startDirector(windowSize());
    }

    void TearDown() override {
        scene_.reset();
        director_.reset();
        engine::fontCache().clear();
        engine::services() = {};
        std::filesystem::remove_all(folder_);
    }

    // The window of the test; a test that needs another overrides it.
    virtual engine::Size windowSize() const { return kWindow; }

    void startDirector(engine::Size window) {
        scene_.reset();
        director_.reset();
        director_ = std::make_unique<engine::Director>(window);
        director_->setContentScaleFactor(640.0f / window.width);
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        director_->step(kFrame);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            director_->step(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    void tapAt(engine::Vec2 p) {
        director_->touchDispatcher().touchBegan(p);
        director_->touchDispatcher().touchEnded(p);
    }
    void tapAt(float fx, float fy) { tapAt(yomika::windowPoint(fx, fy)); }

    // Counts the posts of the named events from now on.
    void countPosts(std::initializer_list<const char*> names) {
        for (const char* name : names)
            events_.subscribe(&posts_, name, [this, name] { ++posts_[name]; });
    }
    int posts(const std::string& name) const {
        auto it = posts_.find(name);
        return it == posts_.end() ? 0 : it->second;
    }

    // A fresh overlay added to the running scene at z and tag, as its creator adds it, then
    // (when given) the event that chooses its text.
    template <class Overlay>
    Overlay& addOverlay(int z, int tag, const char* event = nullptr) {
        auto layer = Overlay::create();
        EXPECT_TRUE(layer);
        Overlay* shown = layer.get();
        scene_->addChild(layer, z, tag);
        if (event) events_.post(event);
        return *shown;
    }
    // A node under the overlays that counts the touches reaching it.
    int* addTouchCounter() {
        auto node = engine::Node::create();
        engine::TouchListener listener;
        listener.began = [this](const engine::Touch&) {
            ++touchesBeneath_;
            return true;
        };
        node->setTouchListener(listener);
        scene_->addChild(node, 1);
        return &touchesBeneath_;
    }
    // The labels among the overlay's children, in child order.
    static std::vector<engine::Label*> labelsOf(const engine::Node& layer) {
        std::vector<engine::Label*> out;
        for (const auto& child : layer.children())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) out.push_back(label);
        return out;
    }

    // The width of a text in the message font at its size, as a label renders it.
    static float messageWidth(const std::string& text, const char* font = "HGRMB.TTC",
                              float size = 20) {
        auto label = engine::Label::create(text, font, yomika::fontSizeFor(size));
        return label ? label->contentSize().width : -1;
    }

    void makePicture(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 120, 20, 20, 255));
        IMG_SavePNG(s, (folder_ / name).c_str());
        SDL_FreeSurface(s);
    }

    // The value the game's random helper gives at second `t`.
    static long drawAt(std::int32_t t) {
        srand48(t);
        return lrand48();
    }

    std::filesystem::path folder_;
    std::unique_ptr<engine::FileLookup> files_;
    std::unique_ptr<engine::SettingsStore> settings_;
    engine::VirtualClock clock_{kStart};
    engine::EventCenter events_;
    engine::SilentAudioDevice audio_;
    std::map<std::string, int> posts_;
    int touchesBeneath_ = 0;
    std::unique_ptr<engine::Director> director_;
    engine::RefPtr<engine::Scene> scene_;
};

}  // namespace overlaytest
