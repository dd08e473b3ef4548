#include "game/HostCallbacks.h"

#include <utility>

#include "engine/core/Log.h"

namespace yomika {

void HostCallbacks::setFinishGame(FinishHandler handler) {
    finishGame_ = std::move(handler);
}

void HostCallbacks::setTwitterTokenSave(TokenHandler handler) {
    twitterTokenSave_ = std::move(handler);
}

void HostCallbacks::finishGame() const {
    if (!finishGame_) {
        YK_LOG_INFO("host asked to finish the game, but nothing handles it yet");
        return;
    }
    // A copy, so that a handler which replaces itself stays alive while it runs.
    FinishHandler handler = finishGame_;
    handler();
}

void HostCallbacks::twitterTokenSave(const std::string& token, const std::string& secret) const {
    if (!twitterTokenSave_) {
        YK_LOG_WARN("host delivered a Twitter token, but nothing handles it; dropped");
        return;
    }
    // An empty token can never sign a post; keeping it would claim a linked account.
    if (token.empty() || secret.empty()) {
        YK_LOG_WARN("host delivered an empty Twitter token or secret; ignored");
        return;
    }
    TokenHandler handler = twitterTokenSave_;
    handler(token, secret);
}

HostCallbacks& hostCallbacks() {
    static HostCallbacks callbacks;
    return callbacks;
}

}  // namespace yomika
