#pragma once

#include <cstddef>
#include <string>

#include "game/menus/HelpCallPage.h"

namespace yomika {

// The Twitter help-call page: the post, and the account linked or unlinked. Its token saver
// is static: the host delivers the token after the player has authorised the game, whether
// or not the page is open then.
class MenuGame3Sub1Layer final : public HelpCallPage {
public:
    static constexpr int kLinkMenuTag = 10;
    static constexpr int kUnlinkMenuTag = 11;
    static constexpr int kReturnButtonTag = 13;
    static constexpr int kNoticeZ = 8;
    static constexpr int kNoticeTag = 15;
    // Longer than any token Twitter issues; a longer one is no token at all.
    static constexpr std::size_t kLongestToken = 1024;

    static engine::RefPtr<MenuGame3Sub1Layer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame3Sub1Layer"; }

    bool init();
    // Post: the photograph of the room, through the host.
    void subMenuButtonOn1(engine::MenuItem& button);
    // Link: the host runs the authorisation and later delivers the token.
    void subMenuButtonOn2(engine::MenuItem& button);
    // Unlink: the account and its token are forgotten.
    void twitterReleaseToken(engine::MenuItem& button);

    // Marks the account as linked, then keeps the token and secret in the credential store.
    // An empty or overlong token or secret is refused and changes nothing.
    static void twitterSetToken(const std::string& token, const std::string& secret);

private:
    MenuGame3Sub1Layer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void showLinked(bool linked);
};

}  // namespace yomika
