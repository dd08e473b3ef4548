#pragma once

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/debug/JsonWriter.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/SpriteSheet.h"
#include "game/main/SceneSlots.h"

namespace yomika {

class Room;

// The black creatures: how each is made and placed, how they gather while the doll is
// content, wander and are driven away by touch, and how every light change retires them.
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
    // The per-frame parts: one more every 12.5 s and the idle ones hop; then each aura
    // follows its creature.
    void step();
    void makeCreatureAurasFollow();
    // Every creature not yet driven away whose box holds the point is driven away.
    void driveAwayAt(engine::Vec2 point);
    void blackCreatureEffect2(engine::Node& creature);
    // At every light change: every creature made so far is hidden and counted as removed.
    void retireCreatures();

    // Start positions: floor, back and wall band, from the draw after the last reseed.
    static void randamBlackCreaturePosition1(engine::Node& creature, int tag);
    static void randamBlackCreaturePosition2(engine::Node& creature, int tag);
    static void randamBlackCreaturePosition3(engine::Node& creature, int tag);

    void describe(engine::JsonWriter& out) const;

private:
    void makeCreature(Kind kind);
    void wanderIdle(Kind kind, int firstTag);
    int& nextTagOf(Kind kind);
    [[nodiscard]] bool anyCreatureMade() const;
    // Every removal goes through here: the list keeps the game's record (repeats included),
    // the set answers "was it removed?" without walking a list that grows all session.
    void markCreatureRemoved(int tag);
    [[nodiscard]] bool isCreatureRemoved(int tag) const;
    // The creature or aura with this tag while it is in the room; null otherwise. Found once
    // among the children, which keep every creature made all session, then remembered: the
    // per-frame and per-touch steps ask for each of them again and again.
    [[nodiscard]] engine::Node* creatureNode(int tag);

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
    std::vector<int> creatureTags_;
    std::vector<int> removedCreatureTags_;
    std::map<int, int> creatureEffectTags_;
    std::unordered_set<int> removedCreatureTagSet_;
    std::unordered_map<int, engine::WeakRef<engine::Node>> creatureNodes_;
};

}  // namespace yomika
