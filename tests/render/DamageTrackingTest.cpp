// Drawing only what changed must give the screen exactly what drawing everything gives: each
// scene runs a few frames, and after each the screen is compared byte for byte with the same
// frame drawn in full, nothing left out, into an offscreen target.
#include <SDL2/SDL_image.h>

#include <cstring>
#include <functional>
#include <string>

#include "RenderFixture.h"
#include "backend/sdl/PictureFile.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/media/TextureCache.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"

namespace rendertest {
namespace {

using engine::RefPtr;
using engine::Sprite;
using Presentation = engine::GlRenderer::Presentation;

SDL_Surface* asRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

class DamageTrackingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        makePicture("room.png", kWidth, kHeight, {30, 60, 90, 255});
        makeSplitPicture("dark.png", kWidth, kHeight, {10, 10, 40, 255}, {20, 0, 30, 255});
        makePicture("creature.png", 12, 10, {200, 40, 40, 255}, 2);
        makePicture("hole.png", 20, 20, {255, 255, 255, 255}, 4);
        makePicture("panel.png", 40, 30, {240, 240, 200, 200});
        makePicture("spark.png", 8, 8, {255, 255, 255, 255}, 1);
        // Opaque but for a clear edge, as a menu's panel.
        makePicture("menu.png", 64, 80, {90, 30, 30, 255}, 6);
        makePicture("block.png", 12, 10, {250, 250, 0, 255});
    }

    RefPtr<Sprite> add(const char* picture, float x, float y, int z = 0,
                       engine::Node* parent = nullptr) {
        RefPtr<Sprite> sprite = Sprite::create(picture);
        EXPECT_NE(sprite, nullptr) << picture;
        if (!sprite) return nullptr;
        sprite->setPosition(x, y);
        (parent ? parent : scene_.get())->addChild(sprite, z);
        return sprite;
    }

    // A full-screen opaque picture through an inverted stencil with a hole, as the game's
    // rooms are drawn.
    RefPtr<engine::ClippingNode> addCover(const char* picture, float holeX, float holeY, int z) {
        RefPtr<Sprite> hole = Sprite::create("hole.png");
        hole->setPosition(holeX, holeY);
        RefPtr<engine::ClippingNode> clip = engine::ClippingNode::create(hole);
        clip->setInverted(true);
        clip->setAlphaThreshold(0.01f);
        RefPtr<Sprite> room = Sprite::create(picture);
        room->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        clip->addChild(room);
        scene_->addChild(clip, z);
        return clip;
    }

    RefPtr<engine::ParticleSystem> addSparks(float x, float y, int z) {
        engine::ParticleConfig config;
        config.maxParticles = 30;
        config.lifespan = 0.4f;
        config.duration = -1;
        config.speed = 30;
        config.angleVariance = 180;
        config.startSize = 5;
        config.finishSize = 2;
        config.startColor = {1, 0.8f, 0.2f, 1};
        config.finishColor = {1, 0.2f, 0, 0.2f};
        config.blendSource = GL_SRC_ALPHA;
        config.blendDestination = GL_ONE;
        config.textureFileName = "spark.png";
        config.texture = director_->textureCache().load("spark.png");
        RefPtr<engine::ParticleSystem> system =
            engine::ParticleSystem::createWithConfig(config, "sparks.plist");
        system->setPosition(x, y);
        scene_->addChild(system, z);
        return system;
    }

    // The screen against the full drawing of the same frame; false with the first pixel that
    // differs.
    ::testing::AssertionResult screenIsFullDrawing() {
        SDL_Surface* screen = asRgba(engine::readFramebuffer(kWidth, kHeight));
        const std::filesystem::path file = folder_ / "full.png";
        if (!renderer_->saveLastFrame(file)) return ::testing::AssertionFailure() << "not saved";
        SDL_Surface* full = asRgba(IMG_Load(file.c_str()));
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        if (!screen || !full || screen->w != full->w || screen->h != full->h) {
            result = ::testing::AssertionFailure() << "no pictures of one size";
        } else {
            for (int y = 0; y < screen->h && result; ++y) {
                const auto* a =
                    static_cast<const std::uint8_t*>(screen->pixels) + y * screen->pitch;
                const auto* b = static_cast<const std::uint8_t*>(full->pixels) + y * full->pitch;
                for (int x = 0; x < screen->w; ++x) {
                    if (std::memcmp(a + 4 * x, b + 4 * x, 4) != 0) {
                        result = ::testing::AssertionFailure()
                                 << "pixel (" << x << ", " << screen->h - 1 - y << ") from the top "
                                 << y << ": " << int{a[4 * x]} << "," << int{a[4 * x + 1]} << ","
                                 << int{a[4 * x + 2]} << " against " << int{b[4 * x]} << ","
                                 << int{b[4 * x + 1]} << "," << int{b[4 * x + 2]};
                        break;
                    }
                }
            }
        }
        SDL_FreeSurface(screen);
        SDL_FreeSurface(full);
        return result;
    }
};

struct Scene {
    const char* name;
    std::function<void()> build;
    // Before frame `i`, what changes; the veil the frame is drawn with.
    std::function<float(int i)> change;
};

TEST_F(DamageTrackingTest, EveryFrameEqualsTheSameFrameDrawnInFull) {
    RefPtr<Sprite> a, b, c;
    RefPtr<engine::ClippingNode> cover;
    RefPtr<engine::ParticleSystem> sparks;
    RefPtr<engine::ColorLayer> shade;
    const Scene scenes[] = {
        {"a sprite fading out over a room, then the fade veil",
         [&] {
             add("room.png", kWidth / 2.0f, kHeight / 2.0f);
             a = add("creature.png", 20, 30);
             a->runAction(engine::FadeOut::create(0.1f));
         },
         [](int i) { return i < 4 ? 0.0f : 0.2f * static_cast<float>(i - 3); }},
        {"creatures under a covering room, moving into and out of its hole",
         [&] {
             add("room.png", kWidth / 2.0f, kHeight / 2.0f, -2);
             a = add("creature.png", 5, 5, -1);
             b = add("creature.png", 30, 60, -1);
             cover = addCover("dark.png", 40, 60, 0);
             c = add("creature.png", 50, 20, 1);  // above the cover
         },
         [&](int i) {
             a->setPosition(5.0f + 3.0f * static_cast<float>(i), 5);    // hidden all along
             b->setPosition(30.0f + 2.5f * static_cast<float>(i), 60);  // into the hole
             if (i == 3) c->setRotation(30);
             if (i == 5) cover->stencil()->setPosition(20, 30);  // the hole moves
             return 0.0f;
         }},
        {"particles over a room and under a covering one",
         [&] {
             add("room.png", kWidth / 2.0f, kHeight / 2.0f, -2);
             sparks = addSparks(40, 60, -1);
             cover = addCover("dark.png", 40, 60, 0);
             addSparks(15, 20, 1);
         },
         [&](int i) {
             if (i == 4) cover->setVisible(false);
             return 0.0f;
         }},
        {"an overlay opening: a shade, a panel growing, then its removal",
         [&] {
             add("room.png", kWidth / 2.0f, kHeight / 2.0f);
             a = add("creature.png", 10, 80);
             a->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 180)));
         },
         [&](int i) {
             if (i == 1) {
                 shade = engine::ColorLayer::create({0, 0, 0}, 128);
                 scene_->addChild(shade, 5);
                 b = add("panel.png", 32, 48, 6);
                 b->setScale(0.2f);
                 b->runAction(engine::ScaleTo::create(0.05f, 1));
             }
             if (i == 6) {
                 shade->removeFromParent();
                 b->removeFromParent();
             }
             return 0.0f;
         }},
        {"a menu panel, clear at its edge, over wandering creatures",
         [&] {
             add("room.png", kWidth / 2.0f, kHeight / 2.0f);
             a = add("creature.png", 20, 40, 1);
             b = add("block.png", 10, 17, 1);
             c = add("menu.png", 32, 48, 2);
             c->setFlipY(true);
         },
         [&](int i) {
             a->setPosition(20.0f + 2.0f * static_cast<float>(i), 40);  // under the panel
             b->setPosition(10.0f + static_cast<float>(i), 17);         // showing at its clear edge
             if (i == 4) c->setOpacity(250);                            // no longer hides anything
             if (i == 6) c->setOpacity(255);
             return 0.0f;
         }},
        {"two sprites swapping their order, a texture changed, one hidden",
         [&] {
             a = add("creature.png", 30, 40, 1);
             b = add("panel.png", 34, 44, 2);
             c = add("creature.png", 50, 80, 3);
         },
         [&](int i) {
             if (i == 1) scene_->reorderChild(a.get(), 3);
             if (i == 2) a->setTexture(director_->textureCache().load("spark.png"));
             if (i == 3) c->setVisible(false);
             if (i == 4) b->setColor({0, 255, 0});
             if (i == 5) b->setOpacity(255);
             return 0.0f;
         }},
    };
    for (const Presentation presentation : {Presentation::kept, Presentation::canvas}) {
        for (const Scene& scene : scenes) {
            SCOPED_TRACE(std::string(scene.name) +
                         (presentation == Presentation::kept ? " (kept)" : " (canvas)"));
            scene_ = engine::Scene::create();
            director_->replaceScene(scene_);
            renderer_->setPresentation(presentation);
            scene.build();
            for (int i = 0; i < 8; ++i) {
                const float veil = scene.change(i);
                director_->step(1.0f / 60.0f);
                if (veil > 0) renderer_->renderFrame({scene_.get(), veil});
                EXPECT_TRUE(screenIsFullDrawing()) << "frame " << i;
            }
            a = b = c = nullptr;
            cover = nullptr;
            sparks = nullptr;
            shade = nullptr;
        }
    }
}

// What a covering picture hides is neither drawn nor looked at: creatures wandering under the
// dark room leave the screen still.
TEST_F(DamageTrackingTest, ChangesUnderACoveringPictureDrawNothing) {
    RefPtr<Sprite> hidden = add("creature.png", 10, 10, -1);
    RefPtr<engine::ClippingNode> cover = addCover("dark.png", 40, 70, 0);
    drawFrame();
    drawFrame();
    ASSERT_FALSE(renderer_->lastFrameRedrawn());
    hidden->setPosition(14, 12);
    drawFrame();
    EXPECT_FALSE(renderer_->lastFrameRedrawn());
    // Nor under a panel that is opaque inside its clear edge.
    RefPtr<Sprite> panel = add("menu.png", 32, 48, 1);
    RefPtr<Sprite> under = add("creature.png", 30, 40, 0);
    drawFrame();
    under->setPosition(34, 44);
    drawFrame();
    EXPECT_FALSE(renderer_->lastFrameRedrawn());
    EXPECT_TRUE(screenIsFullDrawing());
    panel->removeFromParent();
    drawFrame();
    // Into the hole it shows.
    hidden->setPosition(40, 70);
    drawFrame();
    EXPECT_TRUE(renderer_->lastFrameRedrawn());
    EXPECT_LT(renderer_->pixelsDrawnLastFrame(), kWidth * kHeight / 2);
    EXPECT_TRUE(screenIsFullDrawing());
}

}  // namespace
}  // namespace rendertest
