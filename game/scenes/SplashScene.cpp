/*
 * Shows the logo and, after one second, sends a member on to the main scene and a new player to
 * the opening. While the saved values are unread, launch() hands over to a poll that calls it
 * again later. The next scene is pushed on top, so this one lives on beneath it, dropping its logo
 * after the fade and rebuilding it on return.
 */
#include "game/scenes/SplashScene.h"

#include "engine/core/Services.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/store/SettingsStore.h"
#include "game/Texts.h"
#include "game/WindowGeometry.h"
#include "game/main/MainGameScene.h"
#include "game/model/InitUserService.h"
#include "game/model/SavedKeys.h"
#include "game/scenes/OpeningScene.h"

namespace yomika {
namespace {

constexpr const char* kNoticeFont = "fonts/ipamp.ttf";
constexpr int kNoticeFontSize = 20;  // the longer line, 20 characters, fits 0.9 of the width

}  // namespace

engine::RefPtr<SplashScene> SplashScene::create() {
    return createWithSetUp(new SplashScene());
}

engine::RefPtr<engine::Scene> SplashScene::scene() {
    return wrapInScene(create());
}

bool SplashScene::init() {
    makeBackground();
    launch();
    return true;
}

void SplashScene::launch() {
    // Must come before saved::member is read, since that value decides which init service runs.
    if (engine::settings().savedValuesUnread()) {
        waitForSavedGame();
        return;
    }
    if (saved::get(saved::member)) {
        InitUserService::create()->UserInit();
        scheduleOnce(
            "sceneChange", [this] { sceneChange(); }, 1.0f);
    } else {
        // saved::member stays false until Opening::startIfPending sets it, so quitting during the
        // opening picture leads here again at the next launch.
        InitUserService::create()->UserFirstInit();
        scheduleOnce(
            "sceneChange2", [this] { sceneChange2(); }, 1.0f);
    }
}

void SplashScene::waitForSavedGame() {
    // Keeps a second wait from adding a second notice.
    if (!unreadNotice_.get()) {
        const engine::Size window = yomika::windowSize();
        if (auto notice = engine::Label::create(
                text::savedGameUnreadNotice, kNoticeFont, yomika::fontSizeFor(kNoticeFontSize),
                window, engine::TextAlign::center, engine::VerticalAlign::center)) {
            notice->setDimensions({0.9f * window.width, 0});
            notice->setPosition(yomika::windowPoint(0.5f, 0.25f));
            unreadNotice_ = notice.get();
            addChild(notice, 1);
        }
    }
    // The store tries the file again every second of frames; the launch goes on once it has
    // been read.
    schedule(
        "savedGameWait",
        [this](float) {
            if (engine::settings().savedValuesUnread()) return;
            // Stopped before launch(): a poll left running would call it again every 0.5 s,
            // scheduling further scene changes.
            unschedule("savedGameWait");
            if (unreadNotice_.get()) removeChild(unreadNotice_.get());
            launch();
        },
        0.5f);
}

void SplashScene::makeBackground() {
    if (auto logo = engine::Sprite::create("logo.png")) {
        logo->setPosition(yomika::windowPoint(0.5f, 0.5f));
        logo_ = logo.get();
        addChild(logo, 0);
    }
}

void SplashScene::onFadedOut() {
    Layer::onFadedOut();
    removeChild(logo_.get());
}

void SplashScene::onEnter() {
    Layer::onEnter();
    // On the first entry the logo from init is still there; once onFadedOut has removed it, the
    // weak reference is empty and it is built again.
    if (!logo_.get()) makeBackground();
}

void SplashScene::sceneChange() {
    engine::Director::current()->pushScene(MainGameScene::scene(), 1.0f);
}

void SplashScene::sceneChange2() {
    engine::Director::current()->pushScene(OpeningScene::scene(), 1.0f);
}

}  // namespace yomika
