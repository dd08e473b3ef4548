#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "backend/sdl/GlRenderer.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace yomika::test {

// Scenes whose frames change a little at a time, for the tests that drawing only what changed
// shows exactly what drawing everything shows: in the offscreen pbuffer and in a real window.

// The pictures the scenes draw, written into `folder` (which the file lookup must search).
void writeDamagePictures(const std::filesystem::path& folder);

// Builds into a scene of its own the things the scenes are made of, and holds on to the ones a
// scene changes later.
class SceneKit {
public:
    SceneKit(engine::Director& director, engine::Size view);

    // A fresh scene, run by the director; what the last one held is let go.
    void begin();

    engine::RefPtr<engine::Sprite> add(const char* picture, float x, float y, int z = 0,
                                       engine::Node* parent = nullptr);
    // A full-screen opaque picture through an inverted stencil with a hole, as the game's
    // rooms are drawn.
    engine::RefPtr<engine::ClippingNode> addCover(const char* picture, float holeX, float holeY,
                                                  int z);
    engine::RefPtr<engine::ParticleSystem> addSparks(float x, float y, int z);

    engine::Director& director;
    engine::Size view;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Sprite> a, b, c;
    engine::RefPtr<engine::ClippingNode> cover;
    engine::RefPtr<engine::ParticleSystem> sparks;
    engine::RefPtr<engine::ColorLayer> shade;
};

struct DamageScene {
    const char* name;
    std::function<void(SceneKit&)> build;
    // Before frame `i`, what changes; the veil the frame is drawn with.
    std::function<float(SceneKit&, int i)> change;
};

inline constexpr int kFramesPerScene = 8;
const std::vector<DamageScene>& damageScenes();

// Builds `scene` in a fresh one and steps it frame by frame; `shown(i)` looks at frame `i` once
// it is drawn.
void playDamageScene(SceneKit& kit, engine::GlRenderer& renderer, const DamageScene& scene,
                     const std::function<void(int i)>& shown);

// `picture` (taken) against the renderer's last frame drawn in full (saved through `scratch`, a
// PNG path), the first `channels` of RGBA; false with the first pixel that differs.
::testing::AssertionResult pictureIsFullDrawing(SDL_Surface* picture, int channels,
                                                engine::GlRenderer& renderer,
                                                const std::filesystem::path& scratch);

// The window's framebuffer (`width` × `height` pixels) against the renderer's last frame drawn
// in full (saved through `scratch`, a PNG path); false with the first pixel that differs.
::testing::AssertionResult screenIsFullDrawing(engine::GlRenderer& renderer, int width, int height,
                                               const std::filesystem::path& scratch);

}  // namespace yomika::test
