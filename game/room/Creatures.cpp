#include "game/room/Creatures.h"

#include <algorithm>
#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/time/Random.h"
#include "game/WindowGeometry.h"
#include "game/kit/OriginalAnimation.h"
#include "game/kit/RoomNodes.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"
#include "game/room/DollStatus.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

constexpr int kMostCreatures = 24;
constexpr float kBackCreatureScale = 0.6f;
constexpr float kBurstFadeSeconds = 0.5f;
constexpr float kNewCreatureSeconds = 12.5f;
// Room for all 24 creatures of a sheet and a few spare.
constexpr std::size_t kCreatureSheetCapacity = 29;

constexpr const char* kVariantSheetPictures[] = {
    "hikagemonocleature1.png",
    "hikagemonocleature2.png",
    "hikagemonocleature3.png",
};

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

// One wandering hop in the kind's band.
void wander(engine::Sprite& creature, int tag, Creatures::Kind kind) {
    switch (kind) {
        case Creatures::Kind::floor:
            OriginalAnimation::BlackCreature1Animation(creature, tag, CreatureKind::floor);
            return;
        case Creatures::Kind::back:
            OriginalAnimation::BlackCreature1Animation(creature, tag, CreatureKind::back);
            return;
        case Creatures::Kind::wall:
            OriginalAnimation::BlackCreature2Animation(creature, tag);
            return;
    }
}

void putAway(engine::Node& node) {
    node.setVisible(false);
    if (node.parent()) node.parent()->reorderChild(&node, slot::retiredCreatureZ);
}

// Retired at a light change: hidden and put back, until it stands still and leaves the room.
void retire(engine::Node* node) {
    if (!node || !node->parent()) return;
    // Already put away at an earlier light change.
    if (!node->isVisible() && node->zOrder() == slot::retiredCreatureZ) return;
    putAway(*node);
}

}  // namespace

void Creatures::randomBlackCreaturePosition1(engine::Node& creature, int tag) {
    placeInBand(creature, tag, 33, 7);
}

void Creatures::randomBlackCreaturePosition2(engine::Node& creature, int tag) {
    placeInBand(creature, tag, 40, 9);
}

void Creatures::randomBlackCreaturePosition3(engine::Node& creature, int tag) {
    placeInBand(creature, tag, 55, 20);
}

void Creatures::build() {
    creatureSheetFloor_ = engine::SpriteSheet::create("blackcreature1.png", kCreatureSheetCapacity);
    creatureSheetWall_ = engine::SpriteSheet::create("blackcreature3.png", kCreatureSheetCapacity);
    for (std::size_t i = 0; i < std::size(variantCreatureSheets_); ++i) {
        variantCreatureSheets_[i] =
            engine::SpriteSheet::create(kVariantSheetPictures[i], kCreatureSheetCapacity);
    }
    for (const auto& sheet : {creatureSheetFloor_, creatureSheetWall_, variantCreatureSheets_[0],
                              variantCreatureSheets_[1], variantCreatureSheets_[2]}) {
        // Sheets take no tag of their own.
        if (sheet) room_.layer().addChild(sheet, slot::creatureSheetZ);
    }
    creatureCount_ = StatusCalcService::create()->blackCreatureAddCalc(
        saved::get(saved::lastBlackCretureCount, creatureCount_));
}

void Creatures::drawSpecial() {
    specialCreatures_ = engine::randomDraw() % 3 == 2;
}

int& Creatures::nextTagOf(Kind kind) {
    switch (kind) {
        case Kind::floor:
            return nextFloorCreatureTag_;
        case Kind::back:
            return nextBackCreatureTag_;
        case Kind::wall:
            break;
    }
    return nextWallCreatureTag_;
}

// Makes one creature of the kind with its aura; a creature whose picture is missing is not
// made and takes no tag.
void Creatures::makeCreature(Kind kind) {
    int& counter = nextTagOf(kind);
    const int tag = counter;

    const engine::SpriteSheet* sheet =
        (kind == Kind::wall ? creatureSheetWall_ : creatureSheetFloor_).get();
    if (specialCreatures_) {
        // Creatures made in the same second share the draw; the tag sets them apart.
        sheet = variantCreatureSheets_[(tag + engine::randomDraw()) % 3].get();
    }
    if (!sheet || !sheet->texture()) return;
    engine::RefPtr<engine::Sprite> creature = engine::Sprite::createWithTexture(sheet->texture());
    if (!creature) return;

    int z = slot::floorCreatureZ;
    switch (kind) {
        case Kind::floor:
            randomBlackCreaturePosition1(*creature, tag);
            break;
        case Kind::back:
            randomBlackCreaturePosition2(*creature, tag);
            creature->setScale(kBackCreatureScale);
            z = slot::backCreatureZ;
            break;
        case Kind::wall:
            randomBlackCreaturePosition3(*creature, tag);
            z = slot::wallCreatureZ;
            break;
    }
    creatureTags_.push_back(tag);
    creaturesInRoom_.push_back(tag);
    wander(*creature, tag, kind);
    const engine::Vec2 at = creature->position();
    room_.place(creature, {tag, z});

    const int auraTag = nextCreatureEffectTag_;
    auto aura = engine::ParticleSystem::create(specialCreatures_ ? "blackcreturezero.plist"
                                                                 : "blackcreaturepart1a.plist");
    if (aura) {
        creatureEffectTags_[tag] = auraTag;
        aurasInRoom_.push_back(tag);
        aura->setPosition(at);
        room_.place(aura, {auraTag, slot::creatureAuraZ});
    }
    ++nextCreatureEffectTag_;
    ++counter;
}

// Gives every idle creature of the kind its next hop; the ones put away hop among the hidden
// hops once they stand still.
void Creatures::wanderIdle(Kind kind, int firstTag) {
    const int endTag = nextTagOf(kind);
    for (int tag : creaturesInRoom_) {
        if (tag < firstTag || tag >= endTag || isCreatureRemoved(tag)) continue;
        auto* creature = dynamic_cast<engine::Sprite*>(creatureNode(tag));
        if (creature && creature->numberOfRunningActions() == 0) wander(*creature, tag, kind);
    }
}

void Creatures::makeBlackCreature1() {
    makeCreature(Kind::floor);
}

void Creatures::makeBlackCreature1Back() {
    makeCreature(Kind::back);
}

void Creatures::makeBlackCreature1Wall() {
    makeCreature(Kind::wall);
}

void Creatures::makeBlackCreatureContinue(int n) {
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

void Creatures::makeBlackCreature() {
    if (creatureCount_ > kMostCreatures - 1 || !creaturesActive_) return;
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
    ++creatureCount_;
}

void Creatures::gatherWhileAway() {
    const int before = saved::get(saved::lastBlackCretureCount, creatureCount_);
    creatureCount_ = StatusCalcService::create()->blackCreatureAddCalc(before);
    makeBlackCreatureContinue(creatureCount_ - before);
}

void Creatures::releaseStillCreatures() {
    std::vector<int> staying;
    staying.reserve(creaturesInRoom_.size());
    for (int tag : creaturesInRoom_) {
        if (!isCreatureRemoved(tag)) {
            staying.push_back(tag);
            continue;
        }
        engine::Node* creature = creatureNode(tag);
        // Taken out of the room some other way: it hops no more.
        if (!creature) {
            creatureNodes_.erase(tag);
            continue;
        }
        if (creature->numberOfRunningActions() > 0) {
            staying.push_back(tag);
            continue;
        }
        hiddenHops_.addIdle(tag);
        releaseNode(tag);
    }
    creaturesInRoom_.swap(staying);
}

void Creatures::step(float dt) {
    const engine::Director* director = engine::Director::current();
    const std::uint64_t frame = director ? director->frameNumber() : 0;
    hiddenHops_.beginFrame(frame, dt);
    releaseStillCreatures();
    if (!creaturesActive_) return;
    engine::Node& layer = room_.layer();
    // One more creature every 12.5 s, asked for once rather than restated every frame.
    if (!layer.isScheduled("makeBlackCreature")) {
        layer.schedule(
            "makeBlackCreature", [this](float) { makeBlackCreature(); }, kNewCreatureSeconds);
    }
    hiddenHops_.hop(frame);
    if (nextFloorCreatureTag_ > slot::floorCreatureTagStart)
        wanderIdle(Kind::floor, slot::floorCreatureTagStart);
    if (nextBackCreatureTag_ > slot::backCreatureTagStart)
        wanderIdle(Kind::back, slot::backCreatureTagStart);
    if (nextWallCreatureTag_ > slot::wallCreatureTagStart)
        wanderIdle(Kind::wall, slot::wallCreatureTagStart);
}

void Creatures::makeCreatureAurasFollow() {
    if (!creaturesActive_ || nextFloorCreatureTag_ <= slot::floorCreatureTagStart) return;
    for (int tag : creaturesInRoom_) {
        if (isCreatureRemoved(tag)) continue;
        const auto aura = creatureEffectTags_.find(tag);
        if (aura == creatureEffectTags_.end()) continue;
        engine::Node* creature = creatureNode(tag);
        engine::Node* effect = creatureNode(aura->second);
        if (!creature || !effect || effect->numberOfRunningActions() > 0) continue;
        OriginalAnimation::BlackCreature1EffectAnimation(*effect, creature->position(),
                                                         creature->contentSize());
    }
}

bool Creatures::anyCreatureMade() const {
    return nextFloorCreatureTag_ > slot::floorCreatureTagStart ||
           nextBackCreatureTag_ > slot::backCreatureTagStart ||
           nextWallCreatureTag_ > slot::wallCreatureTagStart;
}

void Creatures::driveAwayAt(engine::Vec2 point) {
    if (!creaturesActive_ || !anyCreatureMade()) return;
    // The walk is over the creatures in the room when the touch came: driving one away may
    // make more, and the new ones were not under the finger.
    const std::vector<int> inRoom = creaturesInRoom_;
    for (const int tag : inRoom) {
        if (isCreatureRemoved(tag)) continue;
        engine::Node* creature = creatureNode(tag);
        if (!hits(creature, point)) continue;
        // Held for the effect: the creature's node stays in the scene, but nothing below may
        // pull it out from under us.
        engine::RefPtr<engine::Node> keep(creature);
        markCreatureRemoved(tag);
        putAway(*creature);
        blackCreatureEffect2(*creature);
        if (const auto aura = creatureEffectTags_.find(tag); aura != creatureEffectTags_.end()) {
            if (engine::Node* auraNode = creatureNode(aura->second)) putAway(*auraNode);
        }
    }
}

void Creatures::blackCreatureEffect2(engine::Node& creature) {
    engine::audio().playEffect(specialCreatures_ ? "se_hikagemono1.mp3" : "se_blackcreture.mp3");
    // Never below none, whatever the count was restored as.
    creatureCount_ = std::max(0, creatureCount_ - 1);
    if (auto burst = engine::ParticleSystem::create("blackCreature1.plist")) {
        burst->setPosition(creature.position());
        burst->runAction(engine::Sequence::create(
            {OriginalAnimation::BlackCreature1ResultAnimation(),
             engine::FadeOut::create(kBurstFadeSeconds), engine::RemoveSelf::create()}));
        room_.place(burst, slot::burstParticles);
    }
    room_.status().goodStatusUpdate3();
}

void Creatures::markCreatureRemoved(int tag) {
    if (removedCreatureTagSet_.insert(tag).second) removedCreatureTags_.push_back(tag);
}

bool Creatures::isCreatureRemoved(int tag) const {
    return removedCreatureTagSet_.count(tag) > 0;
}

void Creatures::retireCreatures() {
    for (int tag : creaturesInRoom_) {
        markCreatureRemoved(tag);
        retire(creatureNode(tag));
    }
    // A retired aura makes no more particles and is never shown again: it draws nothing from
    // the particles' random numbers from here on, so it can go at once.
    for (int tag : aurasInRoom_) {
        if (const auto aura = creatureEffectTags_.find(tag); aura != creatureEffectTags_.end())
            releaseNode(aura->second);
    }
    aurasInRoom_.clear();
}

engine::Node* Creatures::creatureNode(int tag) {
    if (const auto known = creatureNodes_.find(tag); known != creatureNodes_.end()) {
        engine::Node* node = known->second.get();
        if (node && node->parent() == &room_.layer()) return node;
    }
    engine::Node* node = room_.find(tag);
    if (node) creatureNodes_[tag] = node;
    return node;
}

void Creatures::releaseNode(int tag) {
    if (engine::Node* node = creatureNode(tag)) room_.layer().removeChild(node);
    creatureNodes_.erase(tag);
}

void Creatures::describe(engine::JsonWriter& out) const {
    const auto sheetName = [&](const engine::RefPtr<engine::SpriteSheet>& s) {
        if (s && s->texture()) {
            out.value(s->texture()->name());
        } else {
            out.null();
        }
    };
    const auto tagList = [&](const char* name, const std::vector<int>& tags) {
        out.key(name).beginArray();
        for (int t : tags)
            out.value(t);
        out.endArray();
    };
    out.key("creatureSheetFloor");
    sheetName(creatureSheetFloor_);
    out.key("creatureSheetWall");
    sheetName(creatureSheetWall_);
    out.key("variantCreatureSheets").beginArray();
    for (const auto& s : variantCreatureSheets_)
        sheetName(s);
    out.endArray();
    out.member("creaturesActive", creaturesActive_);
    out.member("specialCreatures", specialCreatures_);
    out.member("creatureCount", creatureCount_);
    out.member("nextFloorCreatureTag", nextFloorCreatureTag_);
    out.member("nextBackCreatureTag", nextBackCreatureTag_);
    out.member("nextWallCreatureTag", nextWallCreatureTag_);
    out.member("nextCreatureEffectTag", nextCreatureEffectTag_);
    tagList("creatureTags", creatureTags_);
    tagList("removedCreatureTags", removedCreatureTags_);
    out.key("creatureEffectTags").beginObject();
    for (const auto& [creature, aura] : creatureEffectTags_)
        out.member(std::to_string(creature), aura);
    out.endObject();
}

}  // namespace yomika
