/*
 * Lets the player link a Twitter account and post a picture of the room. The saved flag
 * twitterTokenAble decides both which account button shows at the start and whether a post may go
 * ahead. twitterSetToken stores the credentials that subMenuButtonOn1 later reads and gives to the
 * host, and twitterReleaseToken replaces them. A post hides the page, takes the picture, calls the
 * host and passes the result to reportPost, in that order.
 */
#include "game/menus/MenuGame3Sub1Layer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/store/SecureWipe.h"
#include "game/Events.h"
#include "game/Host.h"
#include "game/Texts.h"
#include "game/WindowGeometry.h"
#include "game/model/SavedKeys.h"

namespace yomika {

engine::RefPtr<MenuGame3Sub1Layer> MenuGame3Sub1Layer::create() {
    return createWithSetUp(new MenuGame3Sub1Layer());
}

engine::RefPtr<engine::Scene> MenuGame3Sub1Layer::scene() {
    return wrapInScene(create());
}

bool MenuGame3Sub1Layer::init() {
    makePage(text::helpCallTitle, text::twitterHelpInfo, 0.55f, 7, kBoardTag);
    addButton("button_post.png", "button_postp.png", 0.5f, 0.47f, kActionButtonTag,
              [this](engine::MenuItem& b) { subMenuButtonOn1(b); });
    // The link and unlink buttons share one spot, so exactly one of them should be visible;
    // showLinked sees to that by their menu tags.
    const engine::Vec2 account = windowPoint(0.5f, 0.39f);
    addButton("button_twitter.png", "button_twitterp.png", account, engine::Node::kNoTag, 5,
              kLinkMenuTag, [this](engine::MenuItem& b) { subMenuButtonOn2(b); });
    addButton("button_twitteroff.png", "button_twitteroffp.png", account, engine::Node::kNoTag, 5,
              kUnlinkMenuTag, [this](engine::MenuItem& b) { twitterReleaseToken(b); });
    showLinked(saved::get(saved::twitterTokenAble));
    addReturnButton(kReturnButtonTag);
    return true;
}

// Changes only what is seen, not the saved flag. A button that could not be built is skipped.
void MenuGame3Sub1Layer::showLinked(bool linked) {
    if (engine::Node* link = childByTag(kLinkMenuTag)) link->setVisible(!linked);
    if (engine::Node* unlink = childByTag(kUnlinkMenuTag)) unlink->setVisible(linked);
}

void MenuGame3Sub1Layer::subMenuButtonOn1(engine::MenuItem&) {
    // The account is checked before the waiting time, so a player without a linked account gets
    // the first notice even after a recent post. Both early returns leave the page open and taking
    // touches.
    if (!saved::get(saved::twitterTokenAble)) {
        showNotice(event::makePopUpMessage1, kNoticeZ, kNoticeTag);
        return;
    }
    if (postedRecently()) {
        showNotice(event::makePopUpMessage5, kNoticeZ, kNoticeTag);
        return;
    }
    // The page is hidden before photographRoom so that it does not cover the room in the picture,
    // and touches stop so that a second press cannot start another post.
    stopTouches();
    setVisible(false);
    engine::audio().playEffect("se_button.mp3");
    photographRoom();
    const std::string path = screenShotPath();
    // Copies of the credentials, gone once the host has them.
    std::string token = saved::get(saved::twitterToken);
    std::string secret = saved::get(saved::twitterTokenSecret);
    // Declared after the strings, so they are destroyed before them, while the strings still exist
    // to be wiped. That happens at the end of the method, after the host call below has returned.
    const engine::WipeOnExit wipeToken(token), wipeSecret(secret);
    reportPost(host().twitterWrite(token, secret, path));
}

void MenuGame3Sub1Layer::subMenuButtonOn2(engine::MenuItem&) {
    host().twitterCerf();
    showLinked(true);
}

// The strings become "none" rather than empty, so an empty check cannot tell whether an account is
// linked; twitterTokenAble has to be asked.
void MenuGame3Sub1Layer::twitterReleaseToken(engine::MenuItem&) {
    saved::set(saved::twitterTokenAble, false);
    saved::set(saved::twitterToken, "none");
    saved::set(saved::twitterTokenSecret, "none");
    showNotice(event::makePopUpMessage2, kNoticeZ, kNoticeTag);
    showLinked(false);
}

void MenuGame3Sub1Layer::twitterSetToken(const std::string& token, const std::string& secret) {
    // Both strings must hold from 1 to kLongestToken bytes. If one fails, neither is stored and an
    // account linked earlier stays as it was.
    if (token.empty() || secret.empty() || token.size() > kLongestToken ||
        secret.size() > kLongestToken) {
        // Only the lengths: the strings themselves are credentials.
        YK_LOG_WARN("a Twitter token of %zu and a secret of %zu bytes refused", token.size(),
                    secret.size());
        return;
    }
    saved::set(saved::twitterTokenAble, true);
    saved::set(saved::twitterToken, token);
    saved::set(saved::twitterTokenSecret, secret);
}

}  // namespace yomika
