#pragma once

#include "engine/debug/JsonWriter.h"

namespace yomika {

// Which ending is running, and how far the light flicker of endings 2 and 3 has gone. The
// ending units write it; the parts of the room that look different during an ending read it.
struct EndingState {
    bool ending1Pending = false;
    bool ending2Pending = false;
    bool ending3Pending = false;
    int endingStage = 0;

    [[nodiscard]] bool anyPending() const {
        return ending1Pending || ending2Pending || ending3Pending;
    }
    void describe(engine::JsonWriter& out) const {
        out.member("ending1Pending", ending1Pending);
        out.member("ending2Pending", ending2Pending);
        out.member("ending3Pending", ending3Pending);
        out.member("endingStage", endingStage);
    }
};

}  // namespace yomika
