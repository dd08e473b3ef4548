#pragma once

#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Runtime.h"

namespace yomika {

// What the entry points tell the game about how it was started.
struct GameOptions {
    bool debug = false;  // --debug: the debug menu gets its button
};

// The runtime's options as the game has them, for the entry points to complete: the game's name,
// which makes the data folder $XDG_DATA_HOME/yomika (or ~/.local/share/yomika) and the installed
// resources <prefix>/share/yomika/resources, and $YOMIKA_RESOURCES as one more resource folder.
[[nodiscard]] engine::Runtime::Options gameRuntimeOptions();

// The one seam between the entry points (desktop game, harness) and the game: they build the
// runtime, then launch whatever this returns.
[[nodiscard]] std::unique_ptr<engine::Application> createGameApplication(
    const GameOptions& options = {});

}  // namespace yomika
