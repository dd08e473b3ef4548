#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace yomika::saved {

// What the first launch writes for a key.
enum class First { value, now, secondsBeforeNow, notWritten };

struct FirstLaunch {
    First kind;
    std::int32_t number = 0;  // the value (bools as 0/1), or the seconds before now
    std::string_view text;    // the value of a string key
};
constexpr FirstLaunch now() {
    return {First::now, 0, {}};
}
constexpr FirstLaunch nowMinus(std::int32_t seconds) {
    return {First::secondsBeforeNow, seconds, {}};
}
constexpr FirstLaunch notWritten() {
    return {First::notWritten, 0, {}};
}
constexpr FirstLaunch initially(bool v) {
    return {First::value, v ? 1 : 0, {}};
}
constexpr FirstLaunch initially(int v) {
    return {First::value, v, {}};
}
constexpr FirstLaunch initially(const char* v) {
    return {First::value, 0, v};
}

struct ReadDefault {
    std::int32_t number = 0;
    std::string_view text;
    constexpr ReadDefault(bool v) : number(v ? 1 : 0) {}
    constexpr ReadDefault(int v) : number(v) {}
    constexpr ReadDefault(const char* v) : text(v) {}
};

// The values an integer key can hold. A stored value outside (an edited or damaged store)
// is read as the nearest end, so no reader's arithmetic ever sees it.
struct IntRange {
    std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int32_t highest = std::numeric_limits<std::int32_t>::max();
};
constexpr IntRange between(std::int32_t lowest, std::int32_t highest) {
    return {lowest, highest};
}
// Time stamps take any 32-bit second: every difference of them is taken in 64 bits.
inline constexpr IntRange anyTime{};
// Bools and strings have no range.
inline constexpr IntRange none{};

// Secret: a string kept in the credential store, never in the settings or a log.
enum class Type { Bool, Int, Secret };

// The whole saved state, one row per key, in the order in which the first launch writes
// them. The read default is what a read falls back on when the key is missing (or holds
// another type); a few readers pass their own. The range is what every read is held to:
// - lastBlackCretureCount: read default, or the count on screen; at most 24 in the room.
// - pastDay: the day of the game, 1 to 7, and 8 for any later (or earlier) date.
// - level: 1 to 15 by play; the debug level test goes one further, to 16.
// - exe: the bar's fill in percent; exeContent: the points within the level, at most those
//   of the highest level's table entry.
// - dollGauge: read default 80 where experience and the prayers read it.
// - tutorialFlag: read default true for hair and outbreaks.
// - eventOutBreakTime: the game writes 60 to 600 seconds; any quiet time up to a day keeps
//   the outbreak timer meaningful.
// clang-format off
#define YOMIKA_SAVED_KEYS(X)                                                                       \
    /* type    key                    first launch       read    range */                          \
    /* Time and pacing; time stamps are whole seconds since the epoch, any 32-bit value */         \
    X(Int,    startTime,             now(),             0,      anyTime)                           \
    X(Int,    lastLoginTime,         now(),             0,      anyTime)                           \
    X(Int,    lastDollGaugeMaxTime,  nowMinus(7200),    0,      anyTime)                           \
    X(Int,    lastBlackCretureCount, initially(24),     24,     between(0, 24)) /* or on screen */ \
    X(Int,    pastDay,               initially(1),      1,      between(1, 8)) /* 8: later */      \
    /* Story */                                                                                    \
    X(Bool,   member,                initially(false),  false,  none)                              \
    /* Care and progress */                                                                        \
    X(Int,    level,                 initially(1),      1,      between(1, 16)) /* 16: debug */    \
    X(Int,    exe,                   initially(0),      0,      between(0, 100)) /* percent */     \
    X(Int,    exeContent,            initially(0),      0,      between(0, 1600)) /* top level */  \
    X(Int,    dollGauge,             initially(80),     100,    between(0, 100)) /* 80: note */    \
    X(Int,    dollState,             initially(0),      0,      between(0, 4))                     \
    /* Social networks */                                                                          \
    X(Bool,   twitterTokenAble,      initially(false),  false,  none)                              \
    X(Secret, twitterToken,          initially("none"), "none", none)                              \
    X(Secret, twitterTokenSecret,    initially("none"), "none", none)                              \
    X(Int,    snsTimeCheck,          nowMinus(86400),   0,      anyTime)                           \
    /* Letters read (there is no letter1) */                                                       \
    X(Bool,   letter2,               initially(false),  false,  none)                              \
    X(Bool,   letter3,               initially(false),  false,  none)                              \
    X(Bool,   letter4,               initially(false),  false,  none)                              \
    X(Bool,   letter5,               initially(false),  false,  none)                              \
    X(Bool,   letter6,               initially(false),  false,  none)                              \
    X(Bool,   letter7,               initially(false),  false,  none)                              \
    X(Bool,   letter8,               initially(false),  false,  none)                              \
    X(Bool,   letter9,               initially(false),  false,  none)                              \
    X(Bool,   letter10,              initially(false),  false,  none)                              \
    X(Bool,   letter11,              initially(false),  false,  none)                              \
    X(Bool,   letter12,              initially(false),  false,  none)                              \
    /* Curse missions cleared (there is no curse1) */                                              \
    X(Bool,   curse2,                initially(false),  false,  none)                              \
    X(Bool,   curse3,                initially(false),  false,  none)                              \
    X(Bool,   curse4,                initially(false),  false,  none)                              \
    X(Bool,   curse5,                initially(false),  false,  none)                              \
    X(Bool,   curse6,                initially(false),  false,  none)                              \
    X(Bool,   curse7,                initially(false),  false,  none)                              \
    X(Bool,   curse8,                initially(false),  false,  none)                              \
    X(Bool,   curse9,                initially(false),  false,  none)                              \
    X(Bool,   curse10,               initially(false),  false,  none)                              \
    X(Bool,   curse11,               initially(false),  false,  none)                              \
    X(Bool,   curse12,               initially(false),  false,  none)                              \
    /* When letter 5 was read; a new game keeps it */                                              \
    X(Int,    curse5TimeCnt,         notWritten(),      0,      anyTime)                           \
    X(Int,    curse7TimeCnt,         initially(0),      0,      anyTime) /* never read */          \
    X(Bool,   curse7LetterFlag,      initially(false),  false,  none)                              \
    X(Bool,   curse7curseFlag,       initially(false),  false,  none)                              \
    X(Bool,   ending3clearFlag,      initially(false),  false,  none)                              \
    /* Tutorial and pacing */                                                                      \
    X(Bool,   tutorialFlag,          initially(true),   false,  none) /* see note */               \
    X(Int,    eventOutBreakTime,     initially(100),    100,    between(0, 86400)) /* see note */
// clang-format on

struct KeyInfo {
    std::string_view name;
    Type type;
    FirstLaunch first;
    ReadDefault readDefault;
    IntRange range;
};

#define YOMIKA_SAVED_ROW(type, key, first, def, range) KeyInfo{#key, Type::type, first, def, range},
inline constexpr KeyInfo kKeys[] = {YOMIKA_SAVED_KEYS(YOMIKA_SAVED_ROW)};
#undef YOMIKA_SAVED_ROW
inline constexpr std::size_t kKeyCount = std::size(kKeys);

// Typed handles: a handle of the wrong type for a value does not compile.
struct BoolKey {
    std::size_t row;
};
struct IntKey {
    std::size_t row;
};
struct SecretKey {
    std::size_t row;
};

namespace detail {
#define YOMIKA_SAVED_INDEX(type, key, first, def, range) key,
enum Row : std::size_t { YOMIKA_SAVED_KEYS(YOMIKA_SAVED_INDEX) };
#undef YOMIKA_SAVED_INDEX
}  // namespace detail

#define YOMIKA_SAVED_HANDLE(type, key, first, def, range) \
    inline constexpr type##Key key{detail::Row::key};
YOMIKA_SAVED_KEYS(YOMIKA_SAVED_HANDLE)
#undef YOMIKA_SAVED_HANDLE

[[nodiscard]] std::span<const KeyInfo> keys();
[[nodiscard]] constexpr const KeyInfo& info(BoolKey k) {
    return kKeys[k.row];
}
[[nodiscard]] constexpr const KeyInfo& info(IntKey k) {
    return kKeys[k.row];
}
[[nodiscard]] constexpr const KeyInfo& info(SecretKey k) {
    return kKeys[k.row];
}

// The letter and curse flags of level n (2 to 12). Any other n is a programming error.
[[nodiscard]] BoolKey letter(int n);
[[nodiscard]] BoolKey curse(int n);

// Reads go to the store each time (nothing is cached here); `def` replaces the table's
// read default where a reader has its own. An integer is held to its key's range.
[[nodiscard]] bool get(BoolKey key);
[[nodiscard]] bool get(BoolKey key, bool def);
[[nodiscard]] int get(IntKey key);
[[nodiscard]] int get(IntKey key, int def);
[[nodiscard]] std::string get(SecretKey key);
void set(BoolKey key, bool value);
template <class T>
void set(BoolKey key, T value) = delete;  // no silent int-to-bool
void set(IntKey key, int value);
void set(SecretKey key, std::string_view value);

// now − the stored time stamp, in 64 bits so that no clock can overflow it.
[[nodiscard]] std::int64_t secondsSince(IntKey stamp);

// Erases every Secret key from the settings, where an older version kept the credentials,
// with one line in the log naming each key found (never its value). A value the credential
// store lacks moves there first; one it already holds stays as it is. Run once at launch.
void removeSecretsFromSettings();

// Writes every key's first-launch value, in table order.
void writeFirstLaunchValues();

}  // namespace yomika::saved
