// Curse mission 10: ten taps on the target.
#include "game/missions/CurseMission.h"

namespace yomika {
namespace {

class CurseMission10 final : public CurseMission {
public:
    explicit CurseMission10(Room& room) : CurseMission(room, 10, false) {}

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission10Taps", mission10Taps_);
    }

private:
    int mission10Taps_ = 0;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission10(Room& room) {
    return std::make_unique<CurseMission10>(room);
}

}  // namespace yomika
