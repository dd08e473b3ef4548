// Handlers of the story, curse-mission and ending events. The scene subscribes to every one
// of them when it is built; each story piece fills in its own.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/main/MainGameScene.h"
#include "game/model/SavedKeys.h"

namespace yomika {

void MainGameScene::curseMissonFlagCheck() {
    // A mission can be played once its letter has been read. Missions 3, 4, 7 and 8 stay
    // playable after they were cleared; the others only until then.
    for (int n = 2; n <= 12; ++n) {
        const bool replayable = n == 3 || n == 4 || n == 7 || n == 8;
        missionActive[n] =
            saved::get(saved::letter(n)) && (replayable || !saved::get(saved::curse(n)));
    }
}

void MainGameScene::delaySound1() {
    engine::audio().playEffect(pendingSound);
}

void MainGameScene::delayBgm1() {
    engine::audio().playMusic(pendingBgm, true);
}

// The opening narration over the dark room.
void MainGameScene::openingEvent() {}

// The first tutorial page, after the opening narration.
void MainGameScene::tutorialEvent0() {}

// The tutorial page after help page 1 closes.
void MainGameScene::tutorialEvent1() {}

// The tutorial page after help page 9 closes.
void MainGameScene::tutorialEvent9() {}

// The tutorial page after help page 10 closes.
void MainGameScene::tutorialEvent10() {}

// The next tutorial page after a good or continue message closes.
void MainGameScene::tutorialReturning() {}

// The next tutorial page after the level-up layer closes.
void MainGameScene::tutorialReturning2() {}

// Curse mission 7, started from the letter album.
void MainGameScene::curseMission7Event() {}

// Ending 1 starts.
void MainGameScene::endingEvent1() {}

// The first layer of ending 2.
void MainGameScene::endingEvent2aLayerOn() {}

// The light flicker of ending 2 at light-on.
void MainGameScene::endingEvent2a() {}

// The second layer of ending 2.
void MainGameScene::endingEvent2bLayerOn() {}

// Ending 2 starts.
void MainGameScene::endingEvent2() {}

// Ending 3 starts.
void MainGameScene::endingEvent3() {}

// The second part of ending 3.
void MainGameScene::endingEvent3b() {}

// The third part of ending 3.
void MainGameScene::endingEvent3c() {}

// The last part of ending 3.
void MainGameScene::endingEvent3d() {}

// Game over.
void MainGameScene::gameOverEvent() {}

// The debug gauge test: the gauge's last full time moves back two or three hours.
void MainGameScene::testDollGauge() {}

// The debug level test: the level goes up by one, wrapping after 16.
void MainGameScene::testDollLv() {}

// The story pieces that a touch on the room sets off: the doll touched during ending 1, the
// curse missions' taps and mission 9's rub. The touch handlers call them at their place in
// their order; each story piece fills in its own.

// Ending 1 goes on when the doll is touched.
void MainGameScene::endingEvent1LayerOn() {}

// The taps of curse missions 2 to 12 (not 9), tested in their order.
void MainGameScene::curseMissionTouch(engine::Vec2) {}

// Curse mission 9 is played by rubbing its item.
void MainGameScene::curseMission9Rub(engine::Vec2) {}

// The story pieces that the light switch sets off: the letter in the room, the items of the
// curse missions, the tutorial pages of the lit room and the overlays of the endings. The
// light switch calls them at their place in its order; each story piece fills in its own.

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
