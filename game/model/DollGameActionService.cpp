/*
 * Answers questions about the story's progress and refills the care gauge, working straight on the
 * saved state. The two album checks share one helper, which takes the flag family to scan as a
 * function pointer. The mission and ending checks combine the saved level with those flags or with
 * the day number. The refill is the one operation that writes.
 */
#include "game/model/DollGameActionService.h"

#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"

namespace yomika {
namespace {

// 3 if a flag of levels 10..12 is set, 2 if one of 6..9, else 1.
int albumPage(saved::BoolKey (*flag)(int)) {
    for (int n = 10; n <= 12; ++n) {
        if (saved::get(flag(n))) return 3;
    }
    for (int n = 6; n <= 9; ++n) {
        if (saved::get(flag(n))) return 2;
    }
    return 1;
}

}  // namespace

engine::RefPtr<DollGameActionService> DollGameActionService::create() {
    return engine::RefPtr<DollGameActionService>(new DollGameActionService());
}

int DollGameActionService::refillDollGauge() const {
    // The old gauge must be read before it is overwritten. A saved 45 gives 6 - 45 / 20 = 4
    // seconds, while the new 100 would give 1.
    const int duration = StatusCalcService::create()->GaugeCalcSpeed(saved::get(saved::dollGauge));
    saved::set(saved::dollGauge, 100);
    saved::set(saved::lastDollGaugeMaxTime, engine::clock().now());
    return duration;
}

int DollGameActionService::curseMissionCheck() const {
    const int level = saved::get(saved::level);
    if (level < 2 || level > 12) return 0;
    return saved::get(saved::letter(level)) ? 0 : level;
}

int DollGameActionService::curseAlbumCheck() const {
    return albumPage(&saved::curse);
}

int DollGameActionService::letterAlbumCheck() const {
    return albumPage(&saved::letter);
}

int DollGameActionService::endingCheck() const {
    const bool past = saved::get(saved::pastDay) > 7;
    const int level = saved::get(saved::level);
    // A doll at level 15 with one curse still uncleared falls through to the next test and gets 2.
    if (level > 14 && past) {
        bool allCleared = true;
        for (int n = 2; n <= 12; ++n)
            allCleared = allCleared && saved::get(saved::curse(n));
        if (allCleared) return 3;
    }
    if (level > 12 && past) return 2;
    return past ? 1 : 0;
}

}  // namespace yomika
