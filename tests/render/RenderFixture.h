#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/files/FileLookup.h"
#include "engine/media/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace rendertest {

struct Pixel {
    int r, g, b, a;
};

// One offscreen window for the whole program, and per test a director drawing through a GL
// renderer into it, with a resource folder of pictures the test makes itself.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 96;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Draws one frame of the running scene.
    void drawFrame();
    // The pixel at window point (x, y), origin bottom left, of the last frame drawn.
    Pixel pixelAt(int x, int y);
    // Counts pixels in a window rectangle for which `lit` holds.
    int countPixels(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& lit);

    // Writes a PNG of one colour; `border` pixels around the edge are fully transparent.
    void makePicture(const std::string& name, int w, int h, Pixel colour, int border = 0);
    // Writes a PNG whose left half is `left` and right half `right`.
    void makeSplitPicture(const std::string& name, int w, int h, Pixel left, Pixel right);

    static inline std::unique_ptr<engine::SdlWindow> window_;
    std::filesystem::path folder_;
    engine::EventCenter events_;
    std::unique_ptr<engine::FileLookup> files_;
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    engine::RefPtr<engine::Scene> scene_;

private:
    SDL_Surface* frame_ = nullptr;
};

// An image of `w` × `h` pixels of one colour, as the engine makes text and embedded pictures.
engine::Image filledImage(int w, int h, Pixel colour);

// Channel values within a tolerance (blending and filtering round).
::testing::AssertionResult near(Pixel actual, Pixel expected, int tolerance = 6);

}  // namespace rendertest
