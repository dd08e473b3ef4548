#pragma once

namespace engine {

// The game's application object: the platform calls it at launch and when the application
// goes to the background or comes back.
class Application {
public:
    virtual ~Application() = default;

    // Called once, after the window (or the headless view) and every service exist.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
