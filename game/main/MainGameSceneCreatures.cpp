// The black creatures: how each is made and placed, how they gather, wander and are driven
// away, and how a light change retires them.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Random.h"
#include "game/WindowGeometry.h"
#include "game/main/MainGameScene.h"
#include "game/main/OriginalAnimation.h"

namespace yomika {
namespace {

constexpr int kMostCreatures = 24;
constexpr float kBackCreatureScale = 0.6f;
constexpr float kBurstFadeSeconds = 0.5f;

enum class Kind { floor, back, wall };

// A start position in the band of the room the kind keeps to: x from 10 % to 89 % of the
// width, y from `lowest` % up `band` - 1 percent. The draw is not reseeded, so creatures made
// in one go get different places.
void placeInBand(engine::Node& creature, int tag, long lowest, long band) {
    // In 64 bits the sum never wraps, so the remainders stay positive and on the screen.
    const long b = engine::randomDrawNext() + static_cast<long>(tag) * 20;
    const engine::Size window = yomika::windowSize();
    const float x = static_cast<float>(b % 80 + 10) * window.width / 100.0f;
    const float y = static_cast<float>(b % band + lowest) * window.height / 100.0f;
    creature.setPosition(x, y);
}

}  // namespace

void MainGameScene::randamBlackCreaturePosition1(engine::Node& creature, int tag) {
    placeInBand(creature, tag, 33, 7);
}

void MainGameScene::randamBlackCreaturePosition2(engine::Node& creature, int tag) {
    placeInBand(creature, tag, 40, 9);
}

void MainGameScene::randamBlackCreaturePosition3(engine::Node& creature, int tag) {
    placeInBand(creature, tag, 55, 20);
}

namespace {

struct KindTraits {
    int MainGameScene::*counter;
    engine::RefPtr<engine::SpriteSheet> MainGameScene::*sheet;
    void (*place)(engine::Node&, int);
    int z;
    float scale;
};

KindTraits traitsOf(Kind kind) {
    switch (kind) {
        case Kind::floor:
            return {&MainGameScene::nextFloorCreatureTag, &MainGameScene::creatureSheetFloor,
                    &MainGameScene::randamBlackCreaturePosition1, slot::floorCreatureZ, 1.0f};
        case Kind::back:
            return {&MainGameScene::nextBackCreatureTag, &MainGameScene::creatureSheetFloor,
                    &MainGameScene::randamBlackCreaturePosition2, slot::backCreatureZ,
                    kBackCreatureScale};
        case Kind::wall:
            break;
    }
    return {&MainGameScene::nextWallCreatureTag, &MainGameScene::creatureSheetWall,
            &MainGameScene::randamBlackCreaturePosition3, slot::wallCreatureZ, 1.0f};
}

// One wandering hop in the kind's band.
void wander(engine::Sprite& creature, int tag, Kind kind) {
    switch (kind) {
        case Kind::floor:
            OriginalAnimation::BlackCreature1Animation(creature, tag, CreatureKind::floor);
            return;
        case Kind::back:
            OriginalAnimation::BlackCreature1Animation(creature, tag, CreatureKind::back);
            return;
        case Kind::wall:
            OriginalAnimation::BlackCreature2Animation(creature, tag);
            return;
    }
}

// Makes one creature of the kind with its aura; a creature whose picture is missing is not
// made and takes no tag.
void makeCreature(MainGameScene& scene, Kind kind) {
    const KindTraits traits = traitsOf(kind);
    int& counter = scene.*traits.counter;
    const int tag = counter;

    const engine::SpriteSheet* sheet = (scene.*traits.sheet).get();
    if (scene.specialCreatures) {
        // Creatures made in the same second share the draw; the tag sets them apart.
        sheet = scene.variantCreatureSheets[(tag + engine::randomDraw()) % 3].get();
    }
    if (!sheet || !sheet->texture()) return;
    engine::RefPtr<engine::Sprite> creature = engine::Sprite::createWithTexture(sheet->texture());
    if (!creature) return;

    traits.place(*creature, tag);
    creature->setScale(traits.scale);
    scene.creatureTags.push_back(tag);
    wander(*creature, tag, kind);
    const engine::Vec2 at = creature->position();
    scene.addChild(creature, traits.z, tag);

    const int auraTag = scene.nextCreatureEffectTag;
    auto aura = engine::ParticleSystem::create(
        scene.specialCreatures ? "blackcreturezero.plist" : "blackcreaturepart1a.plist");
    if (aura) {
        scene.creatureEffectTags[tag] = auraTag;
        aura->setPosition(at);
        scene.addChild(aura, slot::creatureAuraZ, auraTag);
    }
    ++scene.nextCreatureEffectTag;
    ++counter;
}

// Gives every idle creature of the kind its next hop, the ones put away included.
void wanderIdle(MainGameScene& scene, Kind kind, int firstTag) {
    const int endTag = scene.*traitsOf(kind).counter;
    for (int tag : scene.creatureTags) {
        if (tag < firstTag || tag >= endTag) continue;
        auto* creature = dynamic_cast<engine::Sprite*>(scene.creatureNode(tag));
        if (creature && creature->numberOfRunningActions() == 0) wander(*creature, tag, kind);
    }
}

void retire(engine::Node* node) {
    if (!node || !node->parent()) return;
    // A put-away aura is never shown again: it need not go on making particles.
    if (auto* aura = dynamic_cast<engine::ParticleSystem*>(node); aura && aura->isActive())
        aura->stopSystem();
    // Already put away at an earlier light change.
    if (!node->isVisible() && node->zOrder() == slot::retiredCreatureZ) return;
    node->setVisible(false);
    node->parent()->reorderChild(node, slot::retiredCreatureZ);
}

}  // namespace

void MainGameScene::makeBlackCreature1() {
    makeCreature(*this, Kind::floor);
}

void MainGameScene::makeBlackCreature1Back() {
    makeCreature(*this, Kind::back);
}

void MainGameScene::makeBlackCreature1Wall() {
    makeCreature(*this, Kind::wall);
}

void MainGameScene::makeBlackCreatureContinue(int n) {
    for (int i = 0; i < n; ++i) {
        switch (i % 3) {
            case 0:
                makeBlackCreature1Wall();
                break;
            case 1:
                makeBlackCreature1Back();
                break;
            default:
                makeBlackCreature1();
                break;
        }
    }
}

void MainGameScene::makeBlackCreature() {
    if (creatureCount > kMostCreatures - 1 || !creaturesActive) return;
    switch (engine::randomDraw() % 3) {
        case 2:
            makeBlackCreature1();
            break;
        case 1:
            makeBlackCreature1Back();
            break;
        default:
            makeBlackCreature1Wall();
            break;
    }
    ++creatureCount;
}

void MainGameScene::makeBlackCreature1Update() {
    wanderIdle(*this, Kind::floor, slot::floorCreatureTagStart);
}

void MainGameScene::makeBlackCreature1BackUpdate() {
    wanderIdle(*this, Kind::back, slot::backCreatureTagStart);
}

void MainGameScene::makeBlackCreature1WallUpdate() {
    wanderIdle(*this, Kind::wall, slot::wallCreatureTagStart);
}

void MainGameScene::blackCreatureEffect2(engine::Node& creature) {
    engine::audio().playEffect(specialCreatures ? "se_hikagemono1.mp3" : "se_blackcreture.mp3");
    // Never below none, whatever the count was restored as.
    creatureCount = std::max(0, creatureCount - 1);
    if (auto burst = engine::ParticleSystem::create("blackCreature1.plist")) {
        burst->setPosition(creature.position());
        burst->runAction(engine::Sequence::create(
            {OriginalAnimation::BlackCreature1ResultAnimation(),
             engine::FadeOut::create(kBurstFadeSeconds), engine::RemoveSelf::create()}));
        addAt(burst, slot::burstParticles);
    }
    goodStatusUpdate3();
}

void MainGameScene::markCreatureRemoved(int tag) {
    removedCreatureTags.push_back(tag);
    removedCreatureTagSet_.insert(tag);
}

bool MainGameScene::isCreatureRemoved(int tag) const {
    return removedCreatureTagSet_.count(tag) > 0;
}

void MainGameScene::retireCreatures() {
    for (int tag : creatureTags) {
        markCreatureRemoved(tag);
        retire(creatureNode(tag));
        if (const auto aura = creatureEffectTags.find(tag); aura != creatureEffectTags.end())
            retire(creatureNode(aura->second));
    }
}

engine::Node* MainGameScene::creatureNode(int tag) {
    if (const auto known = creatureNodes_.find(tag); known != creatureNodes_.end()) {
        engine::Node* node = known->second.get();
        if (node && node->parent() == this) return node;
    }
    engine::Node* node = childByTag(tag);
    if (node) creatureNodes_[tag] = node;
    return node;
}

}  // namespace yomika
