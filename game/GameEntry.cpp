#include "game/GameEntry.h"

#include "game/scenes/GameApplication.h"

namespace yomika {

std::unique_ptr<engine::Application> createGameApplication(const GameOptions& options) {
    return std::make_unique<GameApplication>(options);
}

}  // namespace yomika
