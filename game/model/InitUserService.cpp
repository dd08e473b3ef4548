#include "game/model/InitUserService.h"

#include "game/model/DollCheckService.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"

namespace yomika {

engine::RefPtr<InitUserService> InitUserService::create() {
    return engine::RefPtr<InitUserService>(new InitUserService());
}

void InitUserService::UserFirstInit() const {
    saved::writeFirstLaunchValues();
}

void InitUserService::UserInit() const {
    const auto status = StatusCalcService::create();
    const int gauge = status->dollGaugeCalc();
    saved::set(saved::dollGauge, gauge);
    const int day = status->DayCalc();
    saved::set(saved::pastDay, day);
    if (day > 7) saved::set(saved::dollGauge, 100);
    // The need follows the gauge the clock gave, not the full gauge of a week later.
    DollCheckService::create()->dollStatusCheck(gauge);
    saved::set(saved::tutorialFlag, false);
}

}  // namespace yomika
