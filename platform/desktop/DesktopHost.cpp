#include "platform/desktop/DesktopHost.h"

#include <SDL.h>

#include <utility>

#include "engine/core/Log.h"
#include "platform/desktop/PromptAside.h"

namespace yomika {
namespace {

// Button ids that SDL reports back as the pressed one; both differ from the -1 of a dialog closed
// without a button.
constexpr int kLeave = 1;
constexpr int kStay = 0;

}  // namespace

// The callbacks are held by reference and have to outlive this host.
DesktopHost::DesktopHost(HostCallbacks& callbacks, LeavePrompt prompt)
    : callbacks_(callbacks), prompt_(std::move(prompt)) {}

void DesktopHost::originalAd() {
    if (prompt_) {
        if (prompt_()) callbacks_.finishGame();
        return;
    }
    // An interrupted dialog leaves the quit request in the queue: the frame loop then ends the
    // game as a closed window does, with everything saved.
    const desktop::AsideAnswer answer =
        desktop::askAside([this] { return askToLeave(); }, desktop::quitRequested);
    if (answer == desktop::AsideAnswer::yes) callbacks_.finishGame();
}

void DesktopHost::originalAd2() {
    YK_LOG_DEBUG("desktop host: no advertising for originalAd2");
}
void DesktopHost::gameFeatAd() {
    YK_LOG_DEBUG("desktop host: no advertising for gameFeatAd");
}

void DesktopHost::gameFeatWallAd() {
    YK_LOG_DEBUG("desktop host: no advertising for gameFeatWallAd");
}

void DesktopHost::iMobileAd() {
    YK_LOG_DEBUG("desktop host: no advertising for iMobileAd");
}
void DesktopHost::twitterCerf() {
    YK_LOG_INFO("desktop host: Twitter is not linked here");
}

bool DesktopHost::twitterWrite(const std::string&, const std::string&, const std::string&) {
    YK_LOG_INFO("desktop host: Twitter is not linked here; nothing posted");
    return false;
}

void DesktopHost::facebookCerf() {
    YK_LOG_INFO("desktop host: Facebook is not linked here");
}
bool DesktopHost::facebookLoginCheck() {
    return false;
}

bool DesktopHost::facebookWrite(const std::string&) {
    YK_LOG_INFO("desktop host: Facebook is not linked here; nothing posted");
    return false;
}

void DesktopHost::makeAdBanner(engine::Vec2) {
    YK_LOG_DEBUG("desktop host: no banner view");
}

void DesktopHost::makeAdIcons(std::span<const engine::Vec2>) {
    YK_LOG_DEBUG("desktop host: no icon views");
}

// Neither makeAdBanner nor makeAdIcons creates a view here, so there is nothing to show or hide.
void DesktopHost::showAdViews() {}
void DesktopHost::hideAdViews() {}

bool DesktopHost::askToLeave() const {
    // Escape picks the button that stays, Return the one that leaves.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kStay, "いいえ"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kLeave, "はい"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = parent_;
    box.title = "ヨミカ";
    box.message = "ゲームを終了しますか？";
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    int pressed = kStay;
    // Blocks until the player answers, so the thread that asked runs no frames meanwhile. A
    // nonzero result means no dialog appeared, and pressed is then not consulted.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        YK_LOG_WARN("desktop host: the leave dialog could not be shown (%s); staying",
                    SDL_GetError());
        return false;
    }
    // Closing the dialog without a button reports -1: stay.
    return pressed == kLeave;
}

}  // namespace yomika
