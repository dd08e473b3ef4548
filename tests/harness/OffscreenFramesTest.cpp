// The harness's GL renderer draws frames no screen presents. Each one must still reach the
// driver, or Mesa's software rasteriser queues every frame's commands and vertices for as long
// as the game runs (a whole playthrough with real pixels grew past a gigabyte this way).

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/media/Image.h"
#include "engine/media/Texture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "harness/HarnessRenderer.h"

// The sanitizers' count of the bytes malloc has handed out and not had back, Mesa's
// included; absent from builds without them.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

constexpr engine::Size kWindow{720, 1280};

TEST(OffscreenFrames, DrawingManyFramesDoesNotPileUpMemory) {
    if (!__sanitizer_get_current_allocated_bytes) GTEST_SKIP() << "needs the sanitizers' heap count";
    engine::EventCenter events;
    engine::services().events = &events;
    std::string error;
    std::unique_ptr<engine::Renderer> renderer =
        yomika::harness::makeHarnessRenderer(true, kWindow, error);
    if (!renderer) GTEST_SKIP() << "no offscreen GL here: " << error;
    {
        engine::Director director(kWindow);
        director.setRenderer(renderer.get());
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        director.runWithScene(scene);
        engine::Image image(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) image.row(y)[x] = 0x80402010u;
        }
        // Half-transparent pictures over the whole window, moving every frame: every frame
        // is drawn again, in full.
        std::vector<engine::RefPtr<engine::Sprite>> sprites;
        for (int i = 0; i < 40; ++i) {
            auto sprite = engine::Sprite::createWithTexture(
                engine::Texture::fromImage("square" + std::to_string(i), image));
            sprite->setScale(12.0f);
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        auto playFrames = [&](int count) {
            for (int frame = 0; frame < count; ++frame) {
                for (std::size_t i = 0; i < sprites.size(); ++i)
                    sprites[i]->setPosition({static_cast<float>((frame * 7 + i * 13) % 720),
                                             static_cast<float>((frame * 11 + i * 29) % 1280)});
                director.step(1.0 / 60.0);
            }
        };
        playFrames(60);
        const std::size_t settled = __sanitizer_get_current_allocated_bytes();
        playFrames(600);
        const std::size_t after = __sanitizer_get_current_allocated_bytes();
        const double grownMb = (static_cast<double>(after) - static_cast<double>(settled)) / 1e6;
        EXPECT_LT(grownMb, 16.0) << "600 more frames kept " << grownMb << " MB";
        scene->removeAllChildren();
    }
    renderer.reset();
    engine::services().events = nullptr;
}

}  // namespace
