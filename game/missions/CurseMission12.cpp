// Curse mission 12: four items tapped in their order.
#include "game/missions/CurseMission.h"

namespace yomika {
namespace {

class CurseMission12 final : public CurseMission {
public:
    explicit CurseMission12(Room& room) : CurseMission(room, 12, false) {}

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission12Step", mission12Step_);
    }

private:
    int mission12Step_ = 0;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission12(Room& room) {
    return std::make_unique<CurseMission12>(room);
}

}  // namespace yomika
