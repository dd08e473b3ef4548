// Curse mission 9: rubbing the item until it fades.
#include "game/missions/CurseMission.h"

namespace yomika {
namespace {

class CurseMission9 final : public CurseMission {
public:
    explicit CurseMission9(Room& room) : CurseMission(room, 9, false) {}

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission9Count", mission9Count_);
    }

private:
    int mission9Count_ = 0;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission9(Room& room) {
    return std::make_unique<CurseMission9>(room);
}

}  // namespace yomika
