#include "game/story/Tutorial.h"

#include <string>

#include "game/main/Room.h"

namespace yomika {

Tutorial::Tutorial(Room& room, bool newPlayer) : room_(room) {
    for (int n = 2; n <= 10; ++n)
        tutorialStep_[n] = newPlayer;
}

void Tutorial::onLightOn() {
    if (tutorialStep_[2]) {
        room_.startOnce(
            "tutorialEvent2", [this] { tutorialEvent2(); }, 0.0f);
    } else if (tutorialStep_[4]) {
        room_.startOnce(
            "tutorialEvent4", [this] { tutorialEvent4(); }, 0.0f);
    } else if (tutorialStep_[6]) {
        room_.startOnce(
            "tutorialEvent6", [this] { tutorialEvent6(); }, 0.0f);
    } else if (!tutorialStep_[7] && tutorialStep_[8]) {
        room_.startOnce(
            "tutorialEvent8", [this] { tutorialEvent8(); }, 0.0f);
    }
}

// The pages come with the story.

// The first page, after the opening narration.
void Tutorial::tutorialEvent0() {}
// After help page 1 closes.
void Tutorial::tutorialEvent1() {}
// The pages that the first light-ons show.
void Tutorial::tutorialEvent2() {}
void Tutorial::tutorialEvent4() {}
void Tutorial::tutorialEvent6() {}
void Tutorial::tutorialEvent8() {}
// After help pages 9 and 10 close.
void Tutorial::tutorialEvent9() {}
void Tutorial::tutorialEvent10() {}
// The next page after a good or continue message closes, and after the level-up layer.
void Tutorial::tutorialReturning() {}
void Tutorial::tutorialReturning2() {}

void Tutorial::describe(engine::JsonWriter& out) const {
    for (int n = 2; n <= 10; ++n)
        out.member("tutorialStep" + std::to_string(n), tutorialStep_[n]);
}

}  // namespace yomika
