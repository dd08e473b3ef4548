#pragma once

#include <deque>

#include "engine/debug/JsonWriter.h"

namespace yomika {

class Room;

// The tutorial: a chain of help pages that walks a new player through the first light-ons,
// the first care and the first level-up. Each page is shown once, one at a time. While it
// runs the doll wants nothing new (no outbreak), so the chain must reach its last page, which
// ends it, whatever the player does first: once she is content no reply of hers will come,
// and the lit room stays lit until she grows, so the pages that waited for a reply or a
// light-on then follow one another.
class Tutorial {
public:
    Tutorial(Room& room, bool newPlayer);

    // The light came on: the first page still due of those the lit room shows.
    void onLightOn();

    void tutorialEvent0();
    void tutorialEvent1();
    void tutorialEvent2();
    void tutorialEvent3();
    void tutorialEvent4();
    void tutorialEvent5();
    void tutorialEvent6();
    void tutorialEvent7();
    void tutorialEvent8();
    void tutorialEvent9();
    void tutorialEvent10();
    void tutorialReturning();
    void tutorialReturning2();

    void describe(engine::JsonWriter& out) const;

private:
    // Step N's page (N + 1): its flag cleared, shown now, or after the page that is open.
    void showStep(int step);
    void showPage(int page);
    void pageClosed();

    Room& room_;
    bool newPlayer_;
    // Pages still to be shown, index 2 to 10 (0 and 1 unused).
    bool tutorialStep_[11] = {};
    // The doll grew before the care pages were through, so the level-up could not lead to
    // its page then; it follows them.
    bool grewEarly_ = false;
    // Pages of the tutorial open in the room, and the pages waiting for them to close.
    int openPages_ = 0;
    std::deque<int> waiting_;
};

}  // namespace yomika
