#pragma once

#include <span>
#include <string>

#include "engine/math/Geometry.h"

namespace yomika {

// Everything the game asks of the world outside it: advertising, Twitter and Facebook. On a
// phone these go to the Java host activity; on the desktop most of them do nothing; the
// harness records them. Calls run on the engine's thread; the posting calls wait for the
// host's answer.
class Host {
public:
    virtual ~Host() = default;

    // Own advertising: the host's leave-the-game prompt (Back key) and its second offer
    // (the event banner). The host ends the game, if at all, through the finish callback.
    virtual void originalAd() = 0;
    virtual void originalAd2() = 0;
    virtual void gameFeatAd() = 0;
    virtual void gameFeatWallAd() = 0;
    virtual void iMobileAd() = 0;

    // Starts the Twitter authorisation; the token arrives later through the token callback.
    virtual void twitterCerf() = 0;
    // Posts the picture at path; true when it was posted.
    [[nodiscard]] virtual bool twitterWrite(const std::string& token, const std::string& secret,
                                            const std::string& path) = 0;
    virtual void facebookCerf() = 0;
    [[nodiscard]] virtual bool facebookLoginCheck() = 0;
    [[nodiscard]] virtual bool facebookWrite(const std::string& path) = 0;

    // Whether this host shows advertising at all. Without it the room makes no advertising
    // views and no event banner (whose tap only leads to an advert), rather than leave them
    // on screen doing nothing.
    [[nodiscard]] virtual bool hasAdverts() const = 0;
    // The advertising network's native views, drawn by the host over the game. Positions are
    // window fractions, origin at the bottom left. Views are shown when made.
    virtual void makeAdBanner(engine::Vec2 position) = 0;
    virtual void makeAdIcons(std::span<const engine::Vec2> positions) = 0;
    virtual void showAdViews() = 0;  // resumes and shows the banner and the icons
    virtual void hideAdViews() = 0;
};

// The host the game talks to. The platform's entry installs it for as long as it lives and
// installs null before destroying it.
void installHost(Host* host);
[[nodiscard]] bool hasHost();
// Aborts with a clear message when no host was installed: that is a programming error.
Host& host();

// Installs a host for as long as it lives: a platform's entry keeps one until every scene is
// gone, their destructors included.
class HostInstallation {
public:
    explicit HostInstallation(Host& host) { installHost(&host); }
    ~HostInstallation() { installHost(nullptr); }
    HostInstallation(const HostInstallation&) = delete;
    HostInstallation& operator=(const HostInstallation&) = delete;
};

}  // namespace yomika
