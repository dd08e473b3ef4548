// One headless frame of a busy scene, and the settings store's read and durable write.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/headless/NullRenderer.h"
#include "engine/actions/Actions.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/media/Texture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"

namespace {

using engine::RefPtr;

// The process id in the name keeps two bench runs at once apart. Within one process the library
// may call a benchmark function more than once, so what an earlier call left under the name is
// removed first.
std::filesystem::path freshFolder(const char* name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// 300 nodes: the scene, 9 layers and 290 sprites of one texture; 100 sprites run an action
// forever, 50 have a repeating timer.
void buildScene(engine::Scene& scene) {
    RefPtr<engine::Texture> texture = engine::Texture::fromImage("bench", engine::Image(32, 32));
    int sprites = 0;
    for (int l = 0; l < 9; ++l) {
        RefPtr<engine::Layer> layer = engine::Layer::create();
        scene.addChild(layer, l);
        const int count = l < 2 ? 33 : 32;  // 2 × 33 + 7 × 32 = 290
        for (int i = 0; i < count; ++i, ++sprites) {
            RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
            sprite->setPosition(static_cast<float>(i * 16), static_cast<float>(l * 100));
            // Hides sprites 0, 29, 58 and so on up to 261: 10 of the 290. The ones below 100 still
            // get their action and 116 and 145 their timer, so hidden nodes cost updates too.
            if (sprites % 29 == 0) sprite->setVisible(false);
            if (sprites < 100) {
                // One pass takes 1 + 0.5 + 0.5 = 2 s, or 120 steps of 1/60 s. The two moves cancel
                // out, so the sprites stay where they were laid out however long the benchmark
                // runs.
                sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::RotateBy::create(1.0f, 90), engine::MoveBy::create(0.5f, {4, 0}),
                     engine::MoveBy::create(0.5f, {-4, 0})})));
            }
            if (sprites >= 100 && sprites < 150) {
                // The lambda takes a plain pointer: a RefPtr to the sprite in the sprite's own
                // timer could keep it alive for good. Setting the same scale each time keeps the
                // sprite from growing.
                sprite->schedule(
                    "tick", [raw = sprite.get()](float) { raw->setScale(1.01f); }, 0.25f);
            }
            layer->addChild(sprite, i);
        }
    }
}

void BM_HeadlessFrame(benchmark::State& state) {
    const std::filesystem::path data = freshFolder("yomika-bench-frame");
    engine::NullRenderer renderer;
    engine::SilentAudioDevice audio;
    engine::VirtualClock clock(1'700'000'000);
    engine::Runtime::Options options;
    options.windowSize = {540, 960};
    options.dataDir = data;
    options.renderer = &renderer;
    options.audio = &audio;
    options.clock = &clock;
    {
        // The runtime uses the renderer, audio device and clock through the pointers in the
        // options, so they are declared outside this block. Its end closes the runtime before the
        // data folder is removed.
        engine::Runtime runtime(options);
        RefPtr<engine::Scene> scene = engine::Scene::create();
        buildScene(*scene);
        runtime.director().runWithScene(scene);
        // One step before the timed loop keeps the work of entering the scene and drawing it first
        // out of the figures.
        runtime.director().step(1.0f / 60);
        for (auto _ : state)
            runtime.director().step(1.0f / 60);
        // Read after the loop, so both counters tell of the last frame alone, not of a sum or a
        // mean.
        state.counters["drawCalls"] = static_cast<double>(renderer.drawCallsLastFrame());
        state.counters["nodesDrawn"] = static_cast<double>(renderer.nodesVisitedLastFrame());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_SettingsRead(benchmark::State& state) {
    const std::filesystem::path data = freshFolder("yomika-bench-read");
    {
        auto store = engine::SettingsStore::open(data);
        // Gives the key a value, so the timed reads find a stored entry and not the fallback 0.
        store->setInt("dollGauge", 42);
        for (auto _ : state)
            benchmark::DoNotOptimize(store->getInt("dollGauge", 0));
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SettingsRead)->Unit(benchmark::kMicrosecond);

void BM_SettingsDurableWrite(benchmark::State& state) {
    const std::filesystem::path data = freshFolder("yomika-bench-write");
    {
        auto store = engine::SettingsStore::open(data);
        // Counts up so that no iteration writes the value already stored.
        int value = 0;
        for (auto _ : state)
            store->setInt("lastLoginTime", ++value);
        // Without its file the store would be timed on memory alone; the result is then marked as
        // an error instead of passing for a durable write.
        if (!store->isPersistent()) state.SkipWithError("the store fell back to memory");
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SettingsDurableWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
