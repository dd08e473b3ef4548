#include "game/endings/GameOver.h"

namespace yomika {

// Comes with the endings: the game-over overlay and the finish scene.
void GameOver::gameOverEvent() {}

}  // namespace yomika
