// Curse mission 4: eight taps on the faint figure.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/WindowGeometry.h"
#include "game/kit/OriginalAnimation.h"
#include "game/kit/RoomNodes.h"
#include "game/missions/CurseMission.h"
#include "game/model/DollState.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

constexpr std::uint8_t kFaintOpacity = 40;
// How the figure looks after each of the first seven taps.
struct Look {
    std::uint8_t opacity;
    float scale;
};
constexpr Look kLooks[] = {{70, 1.2f},  {100, 1.4f}, {130, 1.6f}, {150, 1.8f},
                           {160, 2.0f}, {180, 2.2f}, {200, 2.4f}};
constexpr int kTapsToClear = 8;
// Above the doll and the room's furniture while it swallows the room.
constexpr int kGrownZ = 45;

class CurseMission4 final : public CurseMission {
public:
    explicit CurseMission4(Room& room) : CurseMission(room, 4, true) {}

    // The figure starts faint again at every light-on, but the taps already made still count.
    void onLightOn() override {
        const bool shows = dollState() == DollState::content && atItsLevel();
        if (engine::Node* item = room_.find(slot::mission4Item.tag)) {
            if (!shows) {
                room_.remove(slot::mission4Item.tag);
            } else {
                item->setPosition(windowPoint(0.25f, 0.4f));
                item->setOpacity(kFaintOpacity);
                item->setScale(1.0f);
            }
        } else if (shows) {
            if (engine::Sprite* figure =
                    placeSprite("cursemission4item1.png", 0.25f, 0.4f, slot::mission4Item))
                figure->setOpacity(kFaintOpacity);
        }
    }

    void onTap(engine::Vec2 point) override {
        if (!active_) return;
        engine::Node* item = room_.find(slot::mission4Item.tag);
        if (!hits(item, point)) return;
        if (mission4Taps_ < kTapsToClear - 1) {
            engine::audio().playEffect("se_cursemission4se1.mp3");
            item->setOpacity(kLooks[mission4Taps_].opacity);
            item->setScale(kLooks[mission4Taps_].scale);
            ++mission4Taps_;
        } else if (mission4Taps_ == kTapsToClear - 1) {
            mission4Taps_ = kTapsToClear;
            room_.layer().reorderChild(item, kGrownZ);
            OriginalAnimation::CurseMission4Animation(*item);
            room_.clearMission({.level = level(), .soundDelay = 1.8f, .lightOffDelay = 3.0f});
            // Ready to be played again once the figure has filled the room.
            room_.startOnce(
                "curseMission4Event", [this] { curseMission4Event(); }, 3.1f);
        }
    }

    void curseMission4Event() { mission4Taps_ = 0; }

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission4Taps", mission4Taps_);
    }

private:
    int mission4Taps_ = 0;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission4(Room& room) {
    return std::make_unique<CurseMission4>(room);
}

}  // namespace yomika
