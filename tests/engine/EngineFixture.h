/*
 * Gives an engine test a stepped world with no real clock: SetUp builds the folder, publishes the
 * services, then runs an empty scene. A test adds pictures and nodes, taps, and moves time on by
 * whole frames. The services are raw pointers into the fixture, so TearDown clears them before the
 * members die.
 */
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/files/FileLookup.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/CountedNode.h"

namespace enginetest {

// A director with a running scene, the event centre and a resource folder of its own
// pictures, installed as the process's services for the length of one test.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // Process id plus test name keeps tests running in parallel processes out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("yomika-engine-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        files_ = std::make_unique<engine::FileLookup>(std::vector{folder_});
        engine::services().events = &events_;
        engine::services().files = files_.get();
        director_ = std::make_unique<engine::Director>(engine::Size{640, 960});
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
    }

    void TearDown() override {
        // Scene and director go first, while the services still point at live objects that node
        // clean-up may use.
        scene_.reset();
        director_.reset();
        engine::services().events = nullptr;
        engine::services().files = nullptr;
        std::filesystem::remove_all(folder_);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            director_->step(kFrame);
    }
    // Rounds to the nearest frame: 0.33 s gives 19.8 + 0.5, cut to 20 frames, where plain
    // truncation would give 19.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Writes a solid picture of the given size into the resource folder.
    void makePicture(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        IMG_SavePNG(s, (folder_ / name).c_str());
        SDL_FreeSurface(s);
    }

    void tapAt(engine::Vec2 p) {
        // Both halves of the tap arrive with no frame between them, so game time stands still
        // until frames() or seconds() runs.
        director_->touchDispatcher().touchBegan(p);
        director_->touchDispatcher().touchEnded(p);
    }

    std::filesystem::path folder_;
    engine::EventCenter events_;
    std::unique_ptr<engine::FileLookup> files_;
    std::unique_ptr<engine::Director> director_;
    engine::RefPtr<engine::Scene> scene_;
};

}  // namespace enginetest
