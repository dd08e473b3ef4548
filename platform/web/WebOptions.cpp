/*
 * Turns the query part of the page's address into start options, pair by pair from left to right.
 * Small parsers check each value and write their result only when it is good. Unknown keys are
 * collected and skipped, while the first bad value ends parsing with an error. Rules that join
 * several keys are checked at the end.
 */
#include "platform/web/WebOptions.h"

#include <charconv>
#include <limits>

#include "harness/ScriptLimits.h"

namespace yomika::web {
namespace {

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 4096;

// The whole text must be one decimal number within the inclusive bounds: "12px", "+5" and empty
// text all fail, and so does a number too large for 64 bits. On failure out keeps its old value.
bool parseInteger(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& out) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

bool parseFlag(std::string_view text, bool& out) {
    if (text == "1" || text == "true") {
        out = true;
        return true;
    }
    if (text == "0" || text == "false") {
        out = false;
        return true;
    }
    return false;
}

// Splits at the first x, so "640x960" gives 640 and 960, while "640x960x2" fails because "960x2"
// is no integer. Neither side is written unless both are good.
bool parseWindow(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    std::int64_t w = 0, h = 0;
    if (!parseInteger(text.substr(0, x), kSmallestSide, kLargestSide, w) ||
        !parseInteger(text.substr(x + 1), kSmallestSide, kLargestSide, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// The query is expected without its leading question mark, which would otherwise become part of
// the first key and send it to the ignored ones. When a key is repeated, the last value wins:
// "mute=1&mute=0" leaves the sound on.
ParsedWebOptions parseWebOptions(std::string_view query) {
    ParsedWebOptions parsed;
    WebOptions& o = parsed.options;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // The rest is cut off before the pair is examined, so the continue statements below cannot
        // loop on the same pair.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        // A bare key counts as 1, so "harness" means harness=1. A bare "render" is refused, as 1
        // is not one of its values.
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view("1") : pair.substr(eq + 1);
        bool ok = false;
        if (key == "harness") {
            ok = parseFlag(value, o.harness);
        } else if (key == "clock") {
            std::int64_t clock = 0;
            ok = parseInteger(value, 0, harness::kClockHighest, clock);
            if (ok) o.clock = static_cast<std::int32_t>(clock);
        } else if (key == "render") {
            ok = value == "gl" || value == "none";
            o.render = value == "gl";
        } else if (key == "window") {
            ok = parseWindow(value, o.windowWidth, o.windowHeight);
        } else if (key == "mute") {
            ok = parseFlag(value, o.mute);
        } else if (key == "debug") {
            ok = parseFlag(value, o.debug);
        } else {
            // Addresses pick up keys of their own on the way (links, campaigns): not ours.
            parsed.ignored.emplace_back(key);
            continue;
        }
        if (!ok) {
            parsed.error = "bad value '" + std::string(value) + "' for '" + std::string(key) +
                           "' in the address";
            return parsed;
        }
    }
    // Checked after the loop because keys may come in any order: "clock=5&harness=1" is accepted,
    // while "clock=5" alone is an error.
    if (!o.harness && (o.clock || !o.render)) {
        parsed.error = "clock= and render=none need harness=1";
    }
    return parsed;
}

}  // namespace yomika::web
