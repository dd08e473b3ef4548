#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace yomika::harness {

// A point in window fractions, origin bottom left.
struct Fraction {
    double x = 0;
    double y = 0;
};

// A value for `set`: true/false, a 32-bit integer or a string.
using SettingValue = std::variant<bool, std::int32_t, std::string>;

// One parsed script line. Only the fields of its kind are meaningful.
struct ScriptCommand {
    enum class Kind {
        run,        // seconds
        clockSet,   // clock
        clockMove,  // clock (signed seconds)
        tap,        // from
        down,       // from
        move,       // from
        up,         // from
        drag,       // from, to, seconds
        back,
        background,
        foreground,
        away,        // clock (seconds away)
        post,        // name
        set,         // name (key), value
        hostAnswer,  // name (twitterWrite, facebookWrite, facebookLogin), yes
        hostToken,   // name (token), secret
        hostFinish,
        screenshot,  // name (file)
        dumpState,
        dumpScene,
        dumpGame,
        dumpAudio,
        dumpHost,
        dumpClock,
    };

    Kind kind = Kind::run;
    double seconds = 0;
    std::int64_t clock = 0;
    Fraction from;
    Fraction to;
    std::string name;
    std::string secret;
    SettingValue value;
    bool yes = false;
};

}  // namespace yomika::harness
