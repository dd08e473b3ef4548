#pragma once

#include "game/Host.h"

namespace yomika {

// The host of the game in a web page. There is no advertising network and no Twitter or
// Facebook account here: each advertising call writes one line to the browser's console and
// shows nothing, and every post and login question is answered no, so the game shows its own
// failure pop-ups. The leave prompt (the Back key) has nothing to leave to in a page: it logs
// and the game goes on. Nothing of a token or secret is ever logged.
class WebHost final : public Host {
public:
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
    // No advertising network here: the room makes no advertising views or event banner.
    [[nodiscard]] bool hasAdverts() const override { return false; }
    void makeAdBanner(engine::Vec2 position) override;
    void makeAdIcons(std::span<const engine::Vec2> positions) override;
    void showAdViews() override;
    void hideAdViews() override;
};

}  // namespace yomika
