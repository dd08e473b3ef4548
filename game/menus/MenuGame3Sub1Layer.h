#pragma once

#include <string>

namespace yomika {

// The Twitter help-call page. Its token saver is static: the host delivers the token after
// the player has authorised the game, whether or not the page is open then.
// (The page itself is built with the help-call menu.)
class MenuGame3Sub1Layer {
public:
    // Marks the account as linked, then keeps the token and secret in the credential store.
    static void twitterSetToken(const std::string& token, const std::string& secret);
};

}  // namespace yomika
