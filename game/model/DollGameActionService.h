#pragma once

#include "engine/core/Ref.h"

namespace yomika {

// The story's progress read from the saved state: a letter due at this level, the album
// pages open, the ending earned; and the refill of the care gauge after care.
//
// The operations that work on the main scene's nodes and the renderer (the gauge bar's
// slide of dollGaugeAction, saveScreenShot, randomBlackCreaturePosition1..3) belong with
// the main scene and its kit; dollGaugeAction there runs the slide for refillDollGauge()'s
// duration.
class DollGameActionService : public engine::Ref {
public:
    static engine::RefPtr<DollGameActionService> create();

    // Saves a full gauge from now and returns the seconds the gauge bar takes to slide to
    // full from the gauge saved before.
    int refillDollGauge() const;
    // The level (2..12) whose letter is still to be found, or 0.
    [[nodiscard]] int curseMissionCheck() const;
    // The page (1..3) at which the curse and the letter albums open.
    [[nodiscard]] int curseAlbumCheck() const;
    [[nodiscard]] int letterAlbumCheck() const;
    // 0 within the first week; from day 8 ending 1, 2 (level 13 on) or 3 (level 15 on with
    // every curse mission cleared).
    [[nodiscard]] int endingCheck() const;

private:
    DollGameActionService() = default;
};

}  // namespace yomika
