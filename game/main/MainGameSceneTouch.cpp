// The touches on the room itself: each handler is a fixed chain of tests, and every test that
// passes acts at once, so one touch can drive away several creatures and advance a mission.
#include <algorithm>

#include "game/main/MainGameScene.h"
#include "game/model/SavedKeys.h"

namespace yomika {
namespace {

// A full experience bar means a level-up is due: the room waits for it.
constexpr int kHighestExperienceBeforeLevelUp = 99;
// The haircut is finished on the first stroke after the cut counter passes this.
constexpr int kLastCut = 10;
constexpr float kCutInterval = 1.0f;

// Hidden nodes count: the box is what is hit, not the picture.
bool hits(const engine::Node* node, engine::Vec2 point) {
    return node && node->boundingBox().contains(point);
}

// The room takes no touch while a level-up is due or a help-call sequence runs.
bool roomIsLocked(const MainGameScene& scene) {
    return saved::get(saved::exe) > kHighestExperienceBeforeLevelUp || scene.touchLocked;
}

bool anyCreatureMade(const MainGameScene& scene) {
    return scene.nextFloorCreatureTag > slot::floorCreatureTagStart ||
           scene.nextBackCreatureTag > slot::backCreatureTagStart ||
           scene.nextWallCreatureTag > slot::wallCreatureTagStart;
}

void putAway(engine::Node& scene, engine::Node& node) {
    node.setVisible(false);
    scene.reorderChild(&node, slot::retiredCreatureZ);
}

}  // namespace

void MainGameScene::driveAwayCreaturesAt(engine::Vec2 point) {
    if (!creaturesActive || !anyCreatureMade(*this)) return;
    // The walk is over the tags made when the touch came: driving one away may make the list
    // grow, and the new ones were not under the finger.
    const std::size_t made = creatureTags.size();
    for (std::size_t i = 0; i < made && i < creatureTags.size(); ++i) {
        const int tag = creatureTags[i];
        if (isCreatureRemoved(tag)) continue;
        engine::Node* creature = creatureNode(tag);
        if (!hits(creature, point)) continue;
        // Held for the effect: the creature's node stays in the scene, but nothing below may
        // pull it out from under us.
        engine::RefPtr<engine::Node> keep(creature);
        markCreatureRemoved(tag);
        putAway(*this, *creature);
        blackCreatureEffect2(*creature);
        if (const auto aura = creatureEffectTags.find(tag); aura != creatureEffectTags.end()) {
            if (engine::Node* auraNode = creatureNode(aura->second)) putAway(*this, *auraNode);
        }
    }
}

bool MainGameScene::touchBegan(const engine::Touch& touch) {
    if (roomIsLocked(*this)) return false;
    const engine::Vec2 point = convertToNodeSpace(touch.location);

    if (scissorsMode) makeScissor(point);
    driveAwayCreaturesAt(point);
    if (ending1Pending && hits(childByTag(slot::doll.tag), point)) endingEvent1LayerOn();
    // The curse missions are played only while the doll needs nothing.
    if (saved::get(saved::dollState) == 0) curseMissionTouch(point);
    return true;
}

void MainGameScene::touchMoved(const engine::Touch& touch) {
    if (roomIsLocked(*this)) return;
    const engine::Vec2 point = convertToNodeSpace(touch.location);

    if (scissorsMode) {
        if (engine::Node* scissors = childByTag(slot::scissors.tag)) scissors->setPosition(point);
        const engine::Node* targets[] = {
            childByTag(slot::doll.tag),  childByTag(slot::hair2.tag), childByTag(slot::hair3.tag),
            childByTag(slot::hair4.tag), childByTag(slot::hair5.tag),
        };
        const bool anyTarget = std::any_of(std::begin(targets), std::end(targets),
                                           [](const engine::Node* n) { return n != nullptr; });
        if (!anyTarget) return;
        const bool stroke = std::any_of(std::begin(targets), std::end(targets),
                                        [&](const engine::Node* n) { return hits(n, point); });
        if (stroke) {
            // A pending cut is neither restarted nor doubled: one cut a second at most.
            scheduleOnce(
                "cutHairCount", [this] { cutHairCount(); }, kCutInterval);
            hairCutEffect(point);
            if (hairCutCount > kLastCut) finishHairCut();
        }
    }

    driveAwayCreaturesAt(point);
    if (saved::get(saved::dollState) == 0 && missionActive[9] &&
        hits(childByTag(slot::mission9Item.tag), point)) {
        curseMission9Rub(point);
    }
}

void MainGameScene::touchEnded(const engine::Touch&) {
    // The mode stays on: the next touch brings new scissors.
    if (scissorsMode) removeScissors();
}

void MainGameScene::touchCancelled(const engine::Touch& touch) {
    // A touch taken away (the application left) must not leave the scissors in the room.
    touchEnded(touch);
}

}  // namespace yomika
