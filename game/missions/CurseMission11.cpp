// Curse mission 11: the target, then the item behind it.
#include "game/missions/CurseMission.h"

namespace yomika {
namespace {

class CurseMission11 final : public CurseMission {
public:
    explicit CurseMission11(Room& room) : CurseMission(room, 11, false) {}

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission11Step", mission11Step_);
    }

private:
    int mission11Step_ = 0;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission11(Room& room) {
    return std::make_unique<CurseMission11>(room);
}

}  // namespace yomika
