#pragma once

#include "engine/app/Application.h"

namespace yomika {

// The game's application object: sets up the view at launch, runs the logo scene, and keeps
// the saved state and the scenes informed when the game leaves and comes back.
class GameApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace yomika
