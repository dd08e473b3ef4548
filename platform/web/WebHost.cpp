/*
 * Answers the game's host calls without doing anything outside the page: most only log, and those
 * that ask for a result return false. No method keeps state or calls another, so they may come in
 * any order.
 */
#include "platform/web/WebHost.h"

#include "engine/core/Log.h"

namespace yomika {

void WebHost::originalAd() {
    YK_LOG_INFO("web host: originalAd (the leave prompt): a page has nothing to leave to");
}

void WebHost::originalAd2() {
    YK_LOG_INFO("web host: originalAd2: no advertising here");
}

void WebHost::gameFeatAd() {
    YK_LOG_INFO("web host: gameFeatAd: no advertising here");
}

void WebHost::gameFeatWallAd() {
    YK_LOG_INFO("web host: gameFeatWallAd (the game wall): no advertising here");
}

void WebHost::iMobileAd() {
    YK_LOG_INFO("web host: iMobileAd: no advertising here");
}

void WebHost::twitterCerf() {
    YK_LOG_INFO("web host: Twitter is not linked here");
}

// The parameters are left unnamed because none of the strings is read, so the log line is the same
// for every call.
bool WebHost::twitterWrite(const std::string&, const std::string&, const std::string&) {
    YK_LOG_INFO("web host: Twitter is not linked here; nothing posted");
    return false;
}

void WebHost::facebookCerf() {
    YK_LOG_INFO("web host: Facebook is not linked here");
}

bool WebHost::facebookLoginCheck() {
    return false;
}

bool WebHost::facebookWrite(const std::string&) {
    YK_LOG_INFO("web host: Facebook is not linked here; nothing posted");
    return false;
}

void WebHost::makeAdBanner(engine::Vec2) {
    YK_LOG_INFO("web host: makeAdBanner: no banner here");
}

void WebHost::makeAdIcons(std::span<const engine::Vec2>) {
    YK_LOG_INFO("web host: makeAdIcons: no icons here");
}

// Nothing to show or hide, since makeAdBanner and makeAdIcons create no views.
void WebHost::showAdViews() {}
void WebHost::hideAdViews() {}

}  // namespace yomika
