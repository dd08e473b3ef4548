#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yomika::web {

// How the page was asked to start, from its address's query (?harness=1&clock=…):
//   harness=1     the script harness: a virtual wall clock that moves only with the script's
//                 frames, recorded sound and host, and every script command open to
//                 window.yomika.command (without it the game is on the real clock and only
//                 reads are open);
//   clock=T       with harness=1, the virtual clock's start in seconds since the epoch;
//   render=none   with harness=1, no drawing at all (long scripted games go much faster);
//   window=WxH    the game's view in points (the canvas keeps its proportions);
//   mute=1        no sound;  debug=1  the debug menu.
struct WebOptions {
    bool harness = false;
    std::optional<std::int32_t> clock;
    bool render = true;
    int windowWidth = 540;
    int windowHeight = 960;
    bool mute = false;
    bool debug = false;
};

struct ParsedWebOptions {
    WebOptions options;
    std::string error;  // empty when the query was understood
    std::vector<std::string> ignored;  // keys that are not ours
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// `query` without its leading '?'. A bad value is refused; keys that are not ours are passed
// over (the caller logs them).
[[nodiscard]] ParsedWebOptions parseWebOptions(std::string_view query);

}  // namespace yomika::web
