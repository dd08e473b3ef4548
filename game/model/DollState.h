#pragma once

#include "game/model/SavedKeys.h"

namespace yomika {

// What the doll wants, as the saved `dollState` holds it.
enum class DollState {
    content = 0,
    wantsOffering = 1,
    wantsHairCut = 2,
    wantsBoth = 3,  // the offering first, then the haircut
    inEnding = 4,
};

[[nodiscard]] inline DollState dollState() {
    return static_cast<DollState>(saved::get(saved::dollState));
}

inline void setDollState(DollState state) {
    saved::set(saved::dollState, static_cast<int>(state));
}

}  // namespace yomika
