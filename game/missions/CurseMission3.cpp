// Curse mission 3: three taps on the item by the doll.
#include "game/missions/CurseMission.h"

namespace yomika {
namespace {

class CurseMission3 final : public CurseMission {
public:
    explicit CurseMission3(Room& room) : CurseMission(room, 3, true) {}

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission3Step", mission3Step_);
    }

private:
    int mission3Step_ = 0;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission3(Room& room) {
    return std::make_unique<CurseMission3>(room);
}

}  // namespace yomika
