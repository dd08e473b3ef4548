#pragma once

#include "engine/app/Application.h"
#include "game/GameEntry.h"

namespace yomika {

// The game's application object: sets up the view at launch, runs the logo scene, and keeps
// the saved state and the scenes informed when the game leaves and comes back.
class GameApplication : public engine::Application {
public:
    explicit GameApplication(const GameOptions& options = {}) : options_(options) {}
    // Takes back the host's callbacks: what they reach (the stores, the director) goes with
    // the game, while the host may still answer later.
    ~GameApplication() override;
    [[nodiscard]] const GameOptions& options() const { return options_; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    GameOptions options_;
};

}  // namespace yomika
