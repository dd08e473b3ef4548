#pragma once

#include <memory>

#include "engine/app/Application.h"

namespace yomika {

// What the entry points tell the game about how it was started.
struct GameOptions {
    bool debug = false;  // --debug: the debug menu gets its button
};

// The one seam between the entry points (desktop game, harness) and the game: they build the
// runtime, then launch whatever this returns.
[[nodiscard]] std::unique_ptr<engine::Application> createGameApplication(
    const GameOptions& options = {});

}  // namespace yomika
