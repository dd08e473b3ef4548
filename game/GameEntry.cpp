#include "game/GameEntry.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace yomika {
namespace {

// Stands in for the game's own application until its scenes exist: the engine set-up of the
// launch, an empty scene, and the frame loop stopped while away.
// Once the game's GameApplication exists, createGameApplication returns it instead.
class PlaceholderApplication final : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        engine::Director& director = *engine::Director::current();
        director.setContentScaleFactor(640.0f / director.windowSize().width);
        director.setDisplayStats(false);
        director.setFrameInterval(1.0 / 60.0);
        director.runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director::current()->stopAnimation();
        engine::audio().pauseMusic();
    }
    void applicationWillEnterForeground() override {
        engine::Director::current()->startAnimation();
        engine::audio().resumeMusic();
    }
};

}  // namespace

std::unique_ptr<engine::Application> createGameApplication(const GameOptions&) {
    return std::make_unique<PlaceholderApplication>();
}

}  // namespace yomika
