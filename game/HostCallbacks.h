#pragma once

#include <functional>
#include <string>

namespace yomika {

// The host's two calls back into the game. The game installs a handler for each (the main
// scene ends the game, the Twitter page's token saver keeps the token); a call that arrives
// while no handler is installed is dropped with a log line. Handlers run on the engine's
// thread, and the strings are valid UTF-8 without NUL characters: the bridge checks them.
class HostCallbacks {
public:
    using FinishHandler = std::function<void()>;
    using TokenHandler = std::function<void(const std::string& token, const std::string& secret)>;

    // An empty function removes the handler.
    void setFinishGame(FinishHandler handler);
    void setTwitterTokenSave(TokenHandler handler);

    // Called by the hosts; never logs the token or the secret. An empty token or secret is
    // dropped.
    void finishGame() const;
    void twitterTokenSave(const std::string& token, const std::string& secret) const;

private:
    FinishHandler finishGame_;
    TokenHandler twitterTokenSave_;
};

// The process-wide callbacks, reached by the hosts (the native bridge has no other way in).
HostCallbacks& hostCallbacks();

}  // namespace yomika
