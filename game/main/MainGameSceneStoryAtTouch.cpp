// The story pieces that a touch on the room sets off: the doll touched during ending 1, the
// curse missions' taps and mission 9's rub. The touch handlers call them at their place in
// their order; each story piece fills in its own.
#include "game/main/MainGameScene.h"

namespace yomika {

// Ending 1 goes on when the doll is touched.
void MainGameScene::endingEvent1LayerOn() {}

// The taps of curse missions 2 to 12 (not 9), tested in their order.
void MainGameScene::curseMissionTouch(engine::Vec2) {}

// Curse mission 9 is played by rubbing its item.
void MainGameScene::curseMission9Rub(engine::Vec2) {}

}  // namespace yomika
