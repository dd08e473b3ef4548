/*
 * Gives each test its own font folder and points the engine's shared file lookup at it for the
 * length of that test.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"
#include "engine/media/FontCache.h"
#include "tests/support/BuiltResources.h"

// A resource folder of its own holding the fonts the game ships, under the game's font names.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep concurrent runs out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("yk_text_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fonts");
        yomika::test::linkFonts(folder_);
        lookup_ = engine::FileLookup({folder_});
        previous_ = engine::services().files;
        engine::services().files = &lookup_;
        // Drops fonts cached under the previous lookup, so this test loads from its own folder.
        engine::fontCache().clear();
    }

    void TearDown() override {
        engine::fontCache().clear();
        // lookup_ dies with the fixture, so the shared pointer must let go of it here.
        engine::services().files = previous_;
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    engine::FileLookup lookup_;
    engine::FileLookup* previous_ = nullptr;
};
