#include "game/story/Tutorial.h"

#include <string>
#include <vector>

#include "game/Host.h"
#include "game/menus/HelpPageLayer.h"
#include "game/model/DollState.h"
#include "game/room/Room.h"

namespace yomika {

Tutorial::Tutorial(Room& room, bool newPlayer) : room_(room), newPlayer_(newPlayer) {
    for (int n = 2; n <= 10; ++n)
        tutorialStep_[n] = newPlayer;
}

void Tutorial::onLightOn() {
    bool* const step = tutorialStep_;
    std::vector<int> due;
    if (dollState() == DollState::content) {
        // Nothing more will happen in this light until she grows: every page due up to the
        // level-up's, in page order, and the room's page after it once she has grown.
        for (int n = 2; n <= 6; ++n) {
            if (step[n]) due.push_back(n);
        }
        if (step[7] && grewEarly_) due.push_back(7);
        if (step[8] && (!step[7] || grewEarly_)) due.push_back(8);
    } else if (step[2]) {
        due = {2};
    } else if (step[4]) {
        due = {4};
    } else if (step[6]) {
        due = {6};
    } else if (step[7] && grewEarly_) {
        due = {7};
    } else if (!step[7] && step[8]) {
        due = {8};
    }
    if (due.empty()) return;
    room_.startOnce(
        "tutorialEvent" + std::to_string(due.front()),
        [this, due] {
            for (int n : due)
                showStep(n);
        },
        0.0f);
}

void Tutorial::showStep(int step) {
    tutorialStep_[step] = false;
    if (openPages_ > 0) {
        waiting_.push_back(step + 1);
    } else {
        showPage(step + 1);
    }
}

void Tutorial::showPage(int page) {
    host().hideAdViews();
    auto made = HelpPageLayer::createForTutorial(page, [this] { pageClosed(); });
    if (!made) return;
    ++openPages_;
    room_.place(made, slot::tutorialPage);
}

void Tutorial::pageClosed() {
    --openPages_;
    if (openPages_ > 0) return;
    if (!waiting_.empty()) {
        const int page = waiting_.front();
        waiting_.pop_front();
        showPage(page);
    } else if (grewEarly_ && tutorialStep_[7] && !tutorialStep_[3] && !tutorialStep_[5]) {
        showStep(7);
    }
}

// After the opening narration, and after help page 1: a player who already was a member when
// the room was built sees neither.
void Tutorial::tutorialEvent0() {
    if (newPlayer_) {
        showPage(1);
    } else {
        host().hideAdViews();
    }
}

void Tutorial::tutorialEvent1() {
    if (newPlayer_) {
        showPage(2);
    } else {
        host().hideAdViews();
    }
}

void Tutorial::tutorialEvent2() {
    showStep(2);
}
void Tutorial::tutorialEvent3() {
    showStep(3);
}
void Tutorial::tutorialEvent4() {
    showStep(4);
}
void Tutorial::tutorialEvent5() {
    showStep(5);
}
void Tutorial::tutorialEvent6() {
    showStep(6);
}
void Tutorial::tutorialEvent7() {
    showStep(7);
}
void Tutorial::tutorialEvent8() {
    showStep(8);
}
void Tutorial::tutorialEvent9() {
    showStep(9);
}
void Tutorial::tutorialEvent10() {
    showStep(10);
}

// A good or continue message closed. After the good one she is content, and no second
// reply will come while the tutorial runs: the page of her content follows at once.
void Tutorial::tutorialReturning() {
    if (tutorialStep_[3]) {
        tutorialEvent3();
        if (tutorialStep_[5] && dollState() == DollState::content) tutorialEvent5();
    } else if (tutorialStep_[5]) {
        tutorialEvent5();
    }
}

// The level-up layer closed.
void Tutorial::tutorialReturning2() {
    if (!tutorialStep_[7]) return;
    if (!tutorialStep_[3] && !tutorialStep_[5]) {
        tutorialEvent7();
    } else {
        grewEarly_ = true;
    }
}

void Tutorial::describe(engine::JsonWriter& out) const {
    for (int n = 2; n <= 10; ++n)
        out.member("tutorialStep" + std::to_string(n), tutorialStep_[n]);
    out.member("tutorialGrewEarly", grewEarly_);
}

}  // namespace yomika
