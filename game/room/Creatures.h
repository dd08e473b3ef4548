#pragma once

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/debug/JsonWriter.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/SpriteSheet.h"
#include "game/kit/SceneSlots.h"
#include "game/room/HiddenCreatureHops.h"

namespace yomika {

class Room;

// The black creatures: how each is made and placed, how they gather while the doll is
// content, wander and are driven away by touch, and how every light change retires them.
// A creature put away leaves the room once it stands still (only the beat of its hops is
// kept, see HiddenCreatureHops); an aura leaves when its creature is retired by a light change,
// as it stops making particles then. The room holds only the creatures of the light period.
class Creatures {
public:
    enum class Kind { floor, back, wall };

    explicit Creatures(Room& room) : room_(room) {}

    // The creature textures, and the count that gathered while the game was closed.
    void build();

    [[nodiscard]] bool active() const { return creaturesActive_; }
    void setActive(bool active) { creaturesActive_ = active; }
    // Each light-on draws whether this light period brings the special creatures.
    [[nodiscard]] bool special() const { return specialCreatures_; }
    void drawSpecial();
    [[nodiscard]] int count() const { return creatureCount_; }

    void makeBlackCreature1();
    void makeBlackCreature1Back();
    void makeBlackCreature1Wall();
    // n creatures at once: wall, back, floor, wall, ...
    void makeBlackCreatureContinue(int n);
    // One more, of a kind drawn, while fewer than 24 gather.
    void makeBlackCreature();
    // The ones that gathered while the game was in the background.
    void gatherWhileAway();
    // The per-frame parts (dt: the frame's seconds): the creatures put away that stand still
    // leave the room; one more every 12.5 s and the idle ones hop; then each aura follows its
    // creature.
    void step(float dt);
    void makeCreatureAurasFollow();
    // Every creature not yet driven away whose box holds the point is driven away.
    void driveAwayAt(engine::Vec2 point);
    void blackCreatureEffect2(engine::Node& creature);
    // At every light change: every creature in the room is hidden and counted as removed,
    // and every aura stops and leaves.
    void retireCreatures();

    // Start positions: floor, back and wall band, from the draw after the last reseed.
    static void randomBlackCreaturePosition1(engine::Node& creature, int tag);
    static void randomBlackCreaturePosition2(engine::Node& creature, int tag);
    static void randomBlackCreaturePosition3(engine::Node& creature, int tag);

    void describe(engine::JsonWriter& out) const;

private:
    void makeCreature(Kind kind);
    void wanderIdle(Kind kind, int firstTag);
    // The creatures put away that stand still leave the room for the hidden hops.
    void releaseStillCreatures();
    int& nextTagOf(Kind kind);
    [[nodiscard]] bool anyCreatureMade() const;
    // Every removal goes through here: the list keeps each removed tag once, in the order of
    // removal, and the set answers "was it removed?".
    void markCreatureRemoved(int tag);
    [[nodiscard]] bool isCreatureRemoved(int tag) const;
    // The creature or aura with this tag while it is in the room; null otherwise. Found once
    // among the children, then remembered: the per-frame and per-touch steps ask for each of
    // them again and again.
    [[nodiscard]] engine::Node* creatureNode(int tag);
    // Takes the node with this tag out of the room, and out of the remembered ones.
    void releaseNode(int tag);

    Room& room_;
    engine::RefPtr<engine::SpriteSheet> creatureSheetFloor_;
    engine::RefPtr<engine::SpriteSheet> creatureSheetWall_;
    engine::RefPtr<engine::SpriteSheet> variantCreatureSheets_[3];
    bool creaturesActive_ = false;
    bool specialCreatures_ = false;
    int creatureCount_ = 0;
    int nextFloorCreatureTag_ = slot::floorCreatureTagStart;
    int nextBackCreatureTag_ = slot::backCreatureTagStart;
    int nextWallCreatureTag_ = slot::wallCreatureTagStart;
    int nextCreatureEffectTag_ = slot::creatureAuraTagStart;
    // The session's record, as dumped: every creature made, each one removed, creature to aura.
    std::vector<int> creatureTags_;
    std::vector<int> removedCreatureTags_;
    std::map<int, int> creatureEffectTags_;
    std::unordered_set<int> removedCreatureTagSet_;
    // What is in the room now, in the order made: creatures, and the creatures whose aura is.
    std::vector<int> creaturesInRoom_;
    std::vector<int> aurasInRoom_;
    HiddenCreatureHops hiddenHops_;
    std::unordered_map<int, engine::WeakRef<engine::Node>> creatureNodes_;
};

}  // namespace yomika
