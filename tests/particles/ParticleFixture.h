/*
 * Gives each particle test its own scratch folder, a file service that sees it, and a director
 * that is stepped by hand. SetUp swaps the global file lookup for the fixture's own and TearDown
 * puts the old one back, so tests must load their files between the two. Time moves only through
 * runFrames, which makes particle counts repeatable.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// The particle fixtures folder plus a scratch folder with a picture "spark.png", and a running
// scene on a director without a renderer.
class ParticleFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        // The process id keeps parallel runs apart. A parameterized test has a slash in its name,
        // as in "ParticlesStayWhereTheTypeSays/0", so the path can be two levels deep.
        scratch_ = std::filesystem::temp_directory_path() /
                   ("yk_particles_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same id may have left behind.
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_);
        SDL_Surface* spark = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ABGR8888);
        // With all bits set, every pixel is opaque white whatever the channel order.
        SDL_FillRect(spark, nullptr, 0xFFFFFFFF);
        ASSERT_EQ(IMG_SavePNG(spark, (scratch_ / "spark.png").c_str()), 0);
        SDL_FreeSurface(spark);
        lookup_ = engine::FileLookup(
            {std::filesystem::path(YOMIKA_SOURCE_DIR) / "tests/particles/fixtures", scratch_});
        previous_ = engine::services().files;
        engine::services().files = &lookup_;
        scene_ = engine::Scene::create();
        director_.runWithScene(scene_);
    }

    void TearDown() override {
        // Must happen before the members are destroyed, or the global pointer would outlive
        // lookup_.
        engine::services().files = previous_;
        std::filesystem::remove_all(scratch_);
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            director_.step(kFrame);
    }

    std::filesystem::path scratch_;
    // Declared before director_, so it is destroyed after the director and the scene.
    engine::FileLookup lookup_;
    engine::FileLookup* previous_ = nullptr;
    engine::Director director_{{640, 1136}};
    engine::RefPtr<engine::Scene> scene_;
};
