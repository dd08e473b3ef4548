#include "game/menus/MenuGame3Sub1Layer.h"

#include "game/model/SavedKeys.h"

namespace yomika {

void MenuGame3Sub1Layer::twitterSetToken(const std::string& token, const std::string& secret) {
    saved::set(saved::twitterTokenAble, true);
    saved::set(saved::twitterToken, token);
    saved::set(saved::twitterTokenSecret, secret);
}

}  // namespace yomika
