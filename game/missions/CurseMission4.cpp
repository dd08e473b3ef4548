// Curse mission 4: eight taps on the faint figure.
#include "game/missions/CurseMission.h"

namespace yomika {
namespace {

class CurseMission4 final : public CurseMission {
public:
    explicit CurseMission4(Room& room) : CurseMission(room, 4, true) {}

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
