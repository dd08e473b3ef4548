// Curse mission 12: the candle, the comb, the bell and the mirror, tapped in that order.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/missions/CurseMission.h"
#include "game/model/SavedKeys.h"
#include "game/room/DollRoom.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

constexpr const char* kCursePicture = "cursemission12item6.png";

// One thing on show: its picture, its place as window fractions, and the slot whose tag finds it
// again.
struct Piece {
    const char* picture;
    float x, y;
    SceneSlot where;
};
// The first four in the order they must be tapped; the altar is never tapped.
constexpr Piece kPieces[] = {
    {"cursemission12item1.png", 0.8f, 0.5f, slot::mission12Item1},
    {"cursemission12item2.png", 0.3f, 0.43f, slot::mission12Item2},
    {"cursemission12item3.png", 0.1f, 0.4f, slot::mission12Item3},
    {"cursemission12item4.png", 0.2f, 0.5f, slot::mission12Item4},
    {"cursemission12item5.png", 0.5f, 0.5f, slot::mission12Decoration},
};
// Indices 0 to 3 of kPieces; the altar at index 4 stays outside the tap loop, so a new tapped
// piece must go before it.
constexpr int kTappedPieces = 4;

// The step count doubles as the index in kPieces of the next piece to tap, so the order of that
// table is the order of the puzzle.
class CurseMission12 final : public CurseMission {
public:
    explicit CurseMission12(Room& room) : CurseMission(room, 12, false) {}

    // Brings the room in line with the level and the saved flag, piece by piece: what is there
    // goes once the level is left or the curse broken, what is absent is placed while the mission
    // is open. The step count is not touched, so progress outlasts the light going off.
    void onLightOn() override {
        const bool cleared = saved::get(saved::curse12);
        const bool gone = !atItsLevel() || cleared;
        for (const Piece& piece : kPieces) {
            if (room_.find(piece.where.tag)) {
                // The altar, which no tap removes, goes here at the first light-on after the
                // clear.
                if (gone) room_.remove(piece.where.tag);
            } else if (atItsLevel() && !cleared) {
                placeSprite(piece.picture, piece.x, piece.y, piece.where);
            } else if (atItsLevel() && piece.where.tag == slot::mission12Item1.tag &&
                       !room_.find(slot::mission12Picture.tag)) {
                // In the candle's place once cleared; one is enough.
                room_.place(DollRoom::makeCursePicture(kCursePicture), slot::mission12Picture);
            }
        }
        // Outside the loop, because the picture has a slot of its own that no entry of kPieces
        // names.
        if (!atItsLevel()) room_.remove(slot::mission12Picture.tag);
    }

    void onTap(engine::Vec2 point) override {
        if (!active_) return;
        for (int i = 0; i < kTappedPieces; ++i) {
            const int tag = kPieces[i].where.tag;
            // A piece tapped out of turn is ignored and costs no progress. Since the step grows
            // inside the loop, one touch can take two pieces where they overlap: at step 0 a hit
            // on the candle makes it 1, and the comb is then tested at the same point.
            if (mission12Step_ != i || !hitsNode(tag, point)) continue;
            ++mission12Step_;
            room_.remove(tag);
            if (mission12Step_ < kTappedPieces) {
                engine::audio().playEffect("se_cursemissonse1.mp3");
            } else {
                // The fourth piece skips the tap sound and goes straight to the common clear.
                room_.clearMission({.level = level(),
                                    .cursePicture = kCursePicture,
                                    .picturePlace = slot::mission12Picture,
                                    .lightOffDelay = 2.0f});
                // Later taps now stop at the first line of onTap().
                active_ = false;
            }
        }
    }

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission12Step", mission12Step_);
    }

private:
    // Runs from 0 to 4, where 4 means all are tapped; it is held in this object only.
    int mission12Step_ = 0;
};

}  // namespace

// The mission keeps a reference to the room, so the room must outlive it.
std::unique_ptr<CurseMission> makeCurseMission12(Room& room) {
    return std::make_unique<CurseMission12>(room);
}

}  // namespace yomika
