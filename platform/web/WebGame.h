#pragma once

#include <memory>

#include "platform/web/WebOptions.h"

namespace yomika::web {

class WebCommands;

// The game in a web page: the canvas and its GL renderer, the sound, the host, the clock and
// the saved data (in /data, which the page keeps in the browser's IndexedDB) around the game's
// application, with its frame loop started. Lives until the page goes.
class WebGame {
public:
    // Null, with a log line, when the game cannot start (no WebGL, the game did not launch).
    static std::unique_ptr<WebGame> start(const WebOptions& options);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    [[nodiscard]] WebCommands& commands();

private:
    struct Parts;
    explicit WebGame(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

}  // namespace yomika::web
