// Curse mission 2: the two hit zones beside the doll, then the falling item.
#include "engine/nodes/Sprite.h"
#include "game/missions/CurseMission.h"

namespace yomika {
namespace {

class CurseMission2 final : public CurseMission {
public:
    explicit CurseMission2(Room& room) : CurseMission(room, 2, false) {}

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        if (engine::Sprite* item = mission2Item_.get()) {
            out.member("mission2Item", item->pictureName());
        } else {
            out.nullMember("mission2Item");
        }
        out.member("mission2Step", mission2Step_);
    }

private:
    int mission2Step_ = 0;
    // The falling item while it is in the room.
    engine::WeakRef<engine::Sprite> mission2Item_;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission2(Room& room) {
    return std::make_unique<CurseMission2>(room);
}

}  // namespace yomika
