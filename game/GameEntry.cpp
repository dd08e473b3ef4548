/*
 * Fills in two of the runtime's options, leaving the others at their defaults, and builds the
 * application behind the engine's interface.
 */
#include "game/GameEntry.h"

#include "game/scenes/GameApplication.h"

namespace yomika {

engine::Runtime::Options gameRuntimeOptions() {
    engine::Runtime::Options options;
    options.appName = "yomika";
    options.resourceVariable = "YOMIKA_RESOURCES";
    return options;
}

std::unique_ptr<engine::Application> createGameApplication(const GameOptions& options) {
    return std::make_unique<GameApplication>(options);
}

}  // namespace yomika
