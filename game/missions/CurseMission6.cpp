// Curse mission 6: the calendar that hangs upside down.
#include "game/missions/CurseMission.h"

namespace yomika {
namespace {

class CurseMission6 final : public CurseMission {
public:
    explicit CurseMission6(Room& room) : CurseMission(room, 6, false) {}

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission6Step", mission6Step_);
    }

private:
    int mission6Step_ = 1;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission6(Room& room) {
    return std::make_unique<CurseMission6>(room);
}

}  // namespace yomika
