#pragma once

#include <functional>

#include "game/Host.h"
#include "game/HostCallbacks.h"

struct SDL_Window;

namespace yomika {

// The host of the desktop game. There is no advertising network and neither Twitter nor
// Facebook is linked here, so those calls do nothing and every question is answered no; the
// game then shows its own pop-ups. The leave prompt is a native dialog: yes ends the game
// through the finish callback.
class DesktopHost final : public Host {
public:
    // Asks the player whether to leave; true means leave. Tests put their own answer here.
    using LeavePrompt = std::function<bool()>;

    explicit DesktopHost(HostCallbacks& callbacks, LeavePrompt prompt = {});

    // The window the dialog belongs to; null shows it on its own.
    void setDialogParent(SDL_Window* window) { parent_ = window; }

    void originalAd() override;
    void originalAd2() override;
    void gameFeatAd() override;
    void gameFeatWallAd() override;
    void iMobileAd() override;
    void twitterCerf() override;
    [[nodiscard]] bool twitterWrite(const std::string& token, const std::string& secret,
                                    const std::string& path) override;
    void facebookCerf() override;
    [[nodiscard]] bool facebookLoginCheck() override;
    [[nodiscard]] bool facebookWrite(const std::string& path) override;
    [[nodiscard]] bool hasAdverts() const override { return false; }
    void makeAdBanner(engine::Vec2 position) override;
    void makeAdIcons(std::span<const engine::Vec2> positions) override;
    void showAdViews() override;
    void hideAdViews() override;

private:
    // The SDL message box; a dialog that cannot be shown counts as "stay".
    [[nodiscard]] bool askToLeave() const;

    HostCallbacks& callbacks_;
    LeavePrompt prompt_;
    SDL_Window* parent_ = nullptr;
};

}  // namespace yomika
