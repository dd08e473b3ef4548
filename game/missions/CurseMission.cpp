/*
 * Keeps the state and helpers that the curse missions share. Whether a mission is playable is
 * worked out from the saved letter and curse flags, and the derived missions test active_ before
 * they react to a tap. Sprites are handed to the room, which finds them again by the tag of their
 * slot, so the missions hold at most weak references to them.
 */
#include "game/missions/CurseMission.h"

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/particles/ParticleSystem.h"
#include "game/kit/RoomNodes.h"
#include "game/model/SavedKeys.h"
#include "game/room/LightSwitch.h"
#include "game/room/Room.h"

namespace yomika {

void CurseMission::curseMissionFlagCheck() {
    // Overwrites whatever activate() set. With the letter read and the curse flag saved, a
    // replayable mission gives true, any other false.
    active_ =
        saved::get(saved::letter(level_)) && (replayable_ || !saved::get(saved::curse(level_)));
}

void CurseMission::describe(engine::JsonWriter& out) const {
    out.member("mission" + std::to_string(level_) + "Active", active_);
    describeProgress(out);
}

bool CurseMission::atItsLevel() const {
    return saved::get(saved::level) == level_;
}

engine::Sprite* CurseMission::placeSprite(const std::string& picture, float fx, float fy,
                                          SceneSlot where) {
    auto sprite = spriteAt(picture, fx, fy);
    if (!sprite) return nullptr;
    room_.place(sprite, where);
    // The local reference ends here; the pointer is good only while the room keeps the sprite.
    return sprite.get();
}

engine::Sprite* CurseMission::placeSprite(const std::string& picture, engine::Vec2 at,
                                          SceneSlot where) {
    // The fractions 0, 0 are a placeholder, replaced by the real point on the next line.
    engine::Sprite* sprite = placeSprite(picture, 0, 0, where);
    if (sprite) sprite->setPosition(at);
    return sprite;
}

engine::Sprite* CurseMission::keptSprite(engine::WeakRef<engine::Sprite>& kept,
                                         const std::string& picture, engine::Vec2 at,
                                         SceneSlot where) {
    // The parent is checked as well: a sprite may still be alive through another reference after
    // it was taken out of the room.
    if (engine::Sprite* sprite = kept.get(); sprite && sprite->parent()) return sprite;
    engine::Sprite* sprite = placeSprite(picture, at, where);
    // A missing picture stores null, so the next call tries again.
    kept = sprite;
    return sprite;
}

bool CurseMission::hitsNode(int tag, engine::Vec2 point) const {
    return hits(room_.find(tag), point);
}

void CurseMission::curseMissionEffect1(engine::Vec2 point) {
    engine::audio().playEffect("se_cursemissonse1.mp3");
    curseMissionEffect2(point);
}

void CurseMission::curseMissionEffect2(engine::Vec2 point) {
    // The sparkles stay where they fell.
    if (auto sparkle = engine::ParticleSystem::create("cursemission2.plist")) {
        sparkle->setPosition(point);
        room_.place(sparkle, slot::burstParticles);
    }
}

void CurseMission::clearSilently(float lightOffDelay) {
    engine::audio().stopMusic();
    // Saved before the light goes off, so the next light-on already finds the curse broken.
    // active_ is left as it is.
    saved::set(saved::curse(level_), true);
    room_.setMissionCleared(true);
    room_.light().switchLiteOffAfter(lightOffDelay);
}

}  // namespace yomika
