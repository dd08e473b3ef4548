/*
 * Plays six short scripted scenes and compares what the screen shows with a full drawing of the
 * same frame, byte by byte. Each scene is a pair of functions: one builds nodes through a
 * SceneKit, the other alters them before every frame. The functions capture nothing, so whatever a
 * scene must find again later lives in the kit's handles. playDamageScene drives the pair, and its
 * callback is the place to call one of the two comparisons, while the renderer's last frame is
 * still the one shown.
 */
#include "tests/support/DamageScenes.h"

#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>

#include "backend/sdl/Gl.h"
#include "backend/sdl/PictureFile.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/media/TextureCache.h"
#include "tests/support/Pictures.h"

namespace yomika::test {
namespace {

using engine::RefPtr;
using engine::Sprite;

// Takes over the surface: it is freed whether or not the conversion succeeds, and null comes back
// for null or a failed conversion. RGBA32 fixes the byte order as R, G, B, A on every platform,
// which the byte comparison below relies on.
SDL_Surface* asRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

// The scenes ask for these pictures by name, and their positions are worked out from these sizes,
// so a change of name or size here has to be followed in damageScenes.
void writeDamagePictures(const std::filesystem::path& folder) {
    constexpr int w = 64, h = 96;  // the screen's size: rooms fill it
    makePicture(folder, "room.png", w, h, {30, 60, 90, 255});
    makeSplitPicture(folder, "dark.png", w, h, {10, 10, 40, 255}, {20, 0, 30, 255});
    makePicture(folder, "creature.png", 12, 10, {200, 40, 40, 255}, 2);
    makePicture(folder, "hole.png", 20, 20, {255, 255, 255, 255}, 4);
    makePicture(folder, "panel.png", 40, 30, {240, 240, 200, 200});
    makePicture(folder, "spark.png", 8, 8, {255, 255, 255, 255}, 1);
    // Opaque but for a clear edge, as a menu's panel.
    makePicture(folder, "menu.png", 64, 80, {90, 30, 30, 255}, 6);
    makePicture(folder, "block.png", 12, 10, {250, 250, 0, 255});
}

SceneKit::SceneKit(engine::Director& director, engine::Size view)
    : director(director), view(view) {}

// Has to run before add, addCover or addSparks, which put their nodes into the scene made here.
// Clearing the handles matters because each is a counted reference that would keep a node of the
// last scene alive.
void SceneKit::begin() {
    a = b = c = nullptr;
    cover = nullptr;
    sparks = nullptr;
    shade = nullptr;
    scene = engine::Scene::create();
    director.replaceScene(scene);
}

// Without a parent the sprite goes straight into the scene. A picture that cannot be loaded fails
// the test and gives null.
RefPtr<Sprite> SceneKit::add(const char* picture, float x, float y, int z, engine::Node* parent) {
    RefPtr<Sprite> sprite = Sprite::create(picture);
    EXPECT_NE(sprite, nullptr) << picture;
    if (!sprite) return nullptr;
    sprite->setPosition(x, y);
    (parent ? parent : scene.get())->addChild(sprite, z);
    return sprite;
}

RefPtr<engine::ClippingNode> SceneKit::addCover(const char* picture, float holeX, float holeY,
                                                int z) {
    RefPtr<Sprite> hole = Sprite::create("hole.png");
    hole->setPosition(holeX, holeY);
    RefPtr<engine::ClippingNode> clip = engine::ClippingNode::create(hole);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.01f);
    RefPtr<Sprite> room = Sprite::create(picture);
    room->setPosition(view.width / 2, view.height / 2);
    clip->addChild(room);
    scene->addChild(clip, z);
    return clip;
}

RefPtr<engine::ParticleSystem> SceneKit::addSparks(float x, float y, int z) {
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
    // Additive blending: the colour on the screen depends on what lay there before, so drawing
    // sparks again without first restoring their background would make them brighter.
    config.blendSource = GL_SRC_ALPHA;
    config.blendDestination = GL_ONE;
    config.textureFileName = "spark.png";
    config.texture = director.textureCache().load("spark.png");
    RefPtr<engine::ParticleSystem> system =
        engine::ParticleSystem::createWithConfig(config, "sparks.plist");
    system->setPosition(x, y);
    scene->addChild(system, z);
    return system;
}

const std::vector<DamageScene>& damageScenes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<DamageScene> scenes = {
        {"a sprite fading out over a room, then the fade veil",
         [](SceneKit& k) {
             k.add("room.png", k.view.width / 2, k.view.height / 2);
             k.a = k.add("creature.png", 20, 30);
             k.a->runAction(engine::FadeOut::create(0.1f));
         },
         [](SceneKit&, int i) { return i < 4 ? 0.0f : 0.2f * static_cast<float>(i - 3); }},
        {"creatures under a covering room, moving into and out of its hole",
         [](SceneKit& k) {
             k.add("room.png", k.view.width / 2, k.view.height / 2, -2);
             k.a = k.add("creature.png", 5, 5, -1);
             k.b = k.add("creature.png", 30, 60, -1);
             k.cover = k.addCover("dark.png", 40, 60, 0);
             k.c = k.add("creature.png", 50, 20, 1);  // above the cover
         },
         [](SceneKit& k, int i) {
             k.a->setPosition(5.0f + 3.0f * static_cast<float>(i), 5);    // hidden all along
             // The hole is 20 pixels wide around (40, 60), so it spans x 30 to 50. The creature's
             // centre goes from 30 to 40 by frame 4; at frame 5 the hole jumps away and the
             // creature is covered again where it stands.
             k.b->setPosition(30.0f + 2.5f * static_cast<float>(i), 60);  // into the hole
             if (i == 3) k.c->setRotation(30);
             if (i == 5) k.cover->stencil()->setPosition(20, 30);  // the hole moves
             return 0.0f;
         }},
        {"particles over a room and under a covering one",
         [](SceneKit& k) {
             k.add("room.png", k.view.width / 2, k.view.height / 2, -2);
             k.sparks = k.addSparks(40, 60, -1);
             k.cover = k.addCover("dark.png", 40, 60, 0);
             k.addSparks(15, 20, 1);
         },
         [](SceneKit& k, int i) {
             // With the cover gone, the sparks at z -1 and the room beneath show over the whole
             // screen at once, though neither of them was changed by this function.
             if (i == 4) k.cover->setVisible(false);
             return 0.0f;
         }},
        {"an overlay opening: a shade, a panel growing, then its removal",
         [](SceneKit& k) {
             k.add("room.png", k.view.width / 2, k.view.height / 2);
             k.a = k.add("creature.png", 10, 80);
             // 180 degrees in half a second is 6 degrees a frame, so something keeps changing
             // beneath the shade in every frame.
             k.a->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 180)));
         },
         [](SceneKit& k, int i) {
             if (i == 1) {
                 k.shade = engine::ColorLayer::create({0, 0, 0}, 128);
                 k.scene->addChild(k.shade, 5);
                 k.b = k.add("panel.png", 32, 48, 6);
                 k.b->setScale(0.2f);
                 // The panel grows from a fifth to full size in 0.05 seconds, which is three
                 // frames, and then stands still until frame 6.
                 k.b->runAction(engine::ScaleTo::create(0.05f, 1));
             }
             if (i == 6) {
                 // This only takes the nodes out of the scene; the kit's handles keep them alive
                 // until the next begin.
                 k.shade->removeFromParent();
                 k.b->removeFromParent();
             }
             return 0.0f;
         }},
        {"a menu panel, clear at its edge, over wandering creatures",
         [](SceneKit& k) {
             k.add("room.png", k.view.width / 2, k.view.height / 2);
             k.a = k.add("creature.png", 20, 40, 1);
             // The block is 10 pixels high around y 17, so it spans 12 to 22, while the panel, 80
             // high around 48, starts at y 8. The block therefore lies across the panel's lower
             // clear edge.
             k.b = k.add("block.png", 10, 17, 1);
             k.c = k.add("menu.png", 32, 48, 2);
             k.c->setFlipY(true);
         },
         [](SceneKit& k, int i) {
             k.a->setPosition(20.0f + 2.0f * static_cast<float>(i), 40);  // under the panel
             k.b->setPosition(10.0f + static_cast<float>(i), 17);  // showing at its clear edge
             if (i == 4) k.c->setOpacity(250);                     // no longer hides anything
             if (i == 6) k.c->setOpacity(255);
             return 0.0f;
         }},
        {"two sprites swapping their order, a texture changed, one hidden",
         [](SceneKit& k) {
             k.a = k.add("creature.png", 30, 40, 1);
             k.b = k.add("panel.png", 34, 44, 2);
             k.c = k.add("creature.png", 50, 80, 3);
         },
         [](SceneKit& k, int i) {
             // The creature moves from z 1 to 3 and so from beneath the panel at z 2 to above it.
             // After frame 5 this scene changes nothing, which covers frames that equal the one
             // before.
             if (i == 1) k.scene->reorderChild(k.a.get(), 3);
             if (i == 2) k.a->setTexture(k.director.textureCache().load("spark.png"));
             if (i == 3) k.c->setVisible(false);
             if (i == 4) k.b->setColor({0, 255, 0});
             if (i == 5) k.b->setOpacity(255);
             return 0.0f;
         }},
    };
    return scenes;
}

void playDamageScene(SceneKit& kit, engine::GlRenderer& renderer, const DamageScene& scene,
                     const std::function<void(int i)>& shown) {
    kit.begin();
    scene.build(kit);
    for (int i = 0; i < kFramesPerScene; ++i) {
        // The change comes before the step, so that the frame drawn for `i` already contains it.
        const float veil = scene.change(kit, i);
        kit.director.step(1.0f / 60.0f);
        // A veiled frame is drawn a second time, now with its veil, and that drawing is the one
        // `shown` gets to see.
        if (veil > 0) renderer.renderFrame({kit.scene.get(), veil});
        shown(i);
    }
    // Lets go of the last scene's nodes and leaves the director with an empty scene.
    kit.begin();
}

::testing::AssertionResult pictureIsFullDrawing(SDL_Surface* picture, int channels,
                                                engine::GlRenderer& renderer,
                                                const std::filesystem::path& scratch) {
    // The picture is owned from here on, so each way out has to free it; SDL_FreeSurface accepts
    // the null of a failed conversion.
    SDL_Surface* shown = asRgba(picture);
    if (!renderer.saveLastFrame(scratch)) {
        SDL_FreeSurface(shown);
        return ::testing::AssertionFailure() << "not saved";
    }
    SDL_Surface* full = asRgba(IMG_Load(scratch.c_str()));
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (!shown || !full || shown->w != full->w || shown->h != full->h) {
        result = ::testing::AssertionFailure() << "no pictures of one size";
    } else {
        // With 3 channels alpha is left out of the comparison; pixels are 4 bytes apart either
        // way.
        const auto bytes = static_cast<std::size_t>(channels);
        // The break below leaves only the row, so the result is tested here as well to stop at the
        // first difference.
        for (int y = 0; y < shown->h && result; ++y) {
            // Rows are reached through each surface's own pitch, since they may be padded
            // differently.
            const auto* a = static_cast<const std::uint8_t*>(shown->pixels) + y * shown->pitch;
            const auto* b = static_cast<const std::uint8_t*>(full->pixels) + y * full->pitch;
            for (int x = 0; x < shown->w; ++x) {
                if (std::memcmp(a + 4 * x, b + 4 * x, bytes) != 0) {
                    // The row is given from the bottom too, as node positions are: in a picture 96
                    // high, the top row is y 95.
                    result = ::testing::AssertionFailure()
                             << "pixel (" << x << ", " << shown->h - 1 - y << ") from the top " << y
                             << ": " << int{a[4 * x]} << "," << int{a[4 * x + 1]} << ","
                             << int{a[4 * x + 2]} << "," << int{a[4 * x + 3]} << " against "
                             << int{b[4 * x]} << "," << int{b[4 * x + 1]} << ","
                             << int{b[4 * x + 2]} << "," << int{b[4 * x + 3]};
                    break;
                }
            }
        }
    }
    SDL_FreeSurface(shown);
    SDL_FreeSurface(full);
    return result;
}

::testing::AssertionResult screenIsFullDrawing(engine::GlRenderer& renderer, int width, int height,
                                               const std::filesystem::path& scratch) {
    // Pixels are read from whichever framebuffer is bound; 0 is the window's own.
    engine::gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return pictureIsFullDrawing(engine::readFramebuffer(width, height), 4, renderer, scratch);
}

}  // namespace yomika::test
