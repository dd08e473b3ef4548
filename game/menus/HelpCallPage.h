#pragma once

#include <cstdint>
#include <string>

#include "game/menus/MenuLayer.h"

namespace yomika {

// What the three help-call pages share: the panel with its information board and text, the
// return button, the notices, and the post itself (the limit of one a day, the photograph of
// the room around it, and the reward or the error that follows the host's answer). A page is
// used once: after its action or its return button it stays hidden, and the help-call menu
// builds a new one at the next press.
class HelpCallPage : public MenuLayer {
public:
    // One post in this many seconds, counted from the last one that succeeded; exactly this
    // many seconds later is still too soon.
    static constexpr std::int64_t kSecondsBetweenPosts = 86400;
    static constexpr int kBoardTag = 14;
    static constexpr int kActionButtonTag = 9;

    // True while the last successful post is too recent, or lies ahead of the clock (a clock
    // set back): then no post may be made.
    [[nodiscard]] static bool postedRecently();
    // The photograph handed to the host.
    [[nodiscard]] static std::string screenShotPath();

    void subMenuButtonOn5(engine::MenuItem& button);

protected:
    HelpCallPage() = default;

    // Set-up, backdrop and panel, the board, the title and the information text.
    void makePage(const char* title, const char* info, float infoY, int boardZ, int boardTag);
    void addReturnButton(int itemTag);
    // A notice over the page, at the page's own z-order and tag for notices.
    void showNotice(const char* event, int z, int tag);
    // Leaves the page and lights the room for the photograph, which is taken then.
    void photographRoom();
    // The host's answer: the reward and the time of this post, or the error.
    static void reportPost(bool posted);
};

}  // namespace yomika
