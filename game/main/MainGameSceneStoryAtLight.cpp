// The story pieces that the light switch sets off: the letter in the room, the items of the
// curse missions, the tutorial pages of the lit room and the overlays of the endings. The
// light switch calls them at their place in its order; each story piece fills in its own.
#include "game/main/MainGameScene.h"

namespace yomika {

// The letter of the current level, waiting in the room.
void MainGameScene::makeLetter() {}

// The items of each curse mission, shown while that mission can be played.
void MainGameScene::makeMisson2Background() {}
void MainGameScene::makeMisson3Background() {}
void MainGameScene::makeMisson4Background() {}
void MainGameScene::makeMisson5Background() {}
void MainGameScene::makeMisson6Background() {}
void MainGameScene::makeMisson7Background() {}
void MainGameScene::makeMisson8Background() {}
void MainGameScene::makeMisson9Background() {}
void MainGameScene::makeMisson10Background() {}
void MainGameScene::makeMisson11Background() {}
void MainGameScene::makeMisson12Background() {}

// The tutorial pages that the first light-ons show.
void MainGameScene::tutorialEvent2() {}
void MainGameScene::tutorialEvent4() {}
void MainGameScene::tutorialEvent6() {}
void MainGameScene::tutorialEvent8() {}

// The light flicker of ending 3 at light-on.
void MainGameScene::endingEvent3a() {}

// The first overlay of ending 1, when the light comes on during it.
void MainGameScene::makeEnding1aLayer() {}

}  // namespace yomika
