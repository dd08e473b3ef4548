#pragma once

#include "engine/debug/JsonWriter.h"

namespace yomika {

class Room;

// The tutorial: a chain of help pages that walks a new player through the first light-ons,
// the first care and the first level-up. Each page is shown once.
class Tutorial {
public:
    Tutorial(Room& room, bool newPlayer);

    // The light came on: the first page still due of those the lit room shows.
    void onLightOn();

    void tutorialEvent0();
    void tutorialEvent1();
    void tutorialEvent2();
    void tutorialEvent4();
    void tutorialEvent6();
    void tutorialEvent8();
    void tutorialEvent9();
    void tutorialEvent10();
    void tutorialReturning();
    void tutorialReturning2();

    void describe(engine::JsonWriter& out) const;

private:
    Room& room_;
    // Pages still to be shown, index 2 to 10 (0 and 1 unused).
    bool tutorialStep_[11] = {};
};

}  // namespace yomika
