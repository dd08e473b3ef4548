#include "game/scenes/GameApplication.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "game/DebugMode.h"
#include "game/Events.h"
#include "game/HostCallbacks.h"
#include "game/menus/MenuGame3Sub1Layer.h"
#include "game/model/SavedKeys.h"
#include "game/scenes/SplashScene.h"

namespace yomika {

GameApplication::~GameApplication() {
    hostCallbacks().setTwitterTokenSave({});
    hostCallbacks().setFinishGame({});
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::current();
    if (!director) return false;
    saved::removeSecretsFromSettings();
    const engine::Size size = director->windowSize();
    director->setContentScaleFactor(640.0f / size.width);
    director->setDisplayStats(false);
    director->setFrameInterval(1.0 / 60.0);
    enableDebugMenu(options_.debug);
    // The host may answer at any moment: the token saver is always there, and until a main
    // scene takes over the finish callback, finishing simply ends the scene runner.
    hostCallbacks().setTwitterTokenSave(&MenuGame3Sub1Layer::twitterSetToken);
    hostCallbacks().setFinishGame([] {
        if (engine::Director* current = engine::Director::current()) current->end();
    });
    director->runWithScene(SplashScene::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    if (engine::Director* director = engine::Director::current()) director->stopAnimation();
    engine::audio().pauseMusic();
    saved::set(saved::lastLoginTime, engine::clock().now());
    engine::events().post(event::backGrounding);
}

void GameApplication::applicationWillEnterForeground() {
    if (engine::Director* director = engine::Director::current()) director->startAnimation();
    engine::audio().resumeMusic();
    // The name is the one every scene subscribes to; it is part of the saved game's wiring.
    engine::events().post(event::forGraounding);
}

}  // namespace yomika
