#pragma once

#include "engine/core/Ref.h"

namespace yomika {

// Writes the saved state of a new game, and refreshes the time-dependent values when a
// returning player launches the game.
class InitUserService : public engine::Ref {
public:
    static engine::RefPtr<InitUserService> create();

    // Every key to its first-launch value (a new game, or a restart). curse5TimeCnt is kept.
    void UserFirstInit() const;
    // The care gauge and day number from the clock, a full gauge after a week, the doll's
    // need from the gauge the clock gave, and the tutorial off.
    void UserInit() const;

private:
    InitUserService() = default;
};

}  // namespace yomika
