/*
 * Reads and writes the saved game through one compile-time table whose rows give a key's name,
 * type, defaults and range. A typed handle carries just a row index; get and set look up that row
 * and pass its name to the settings store, or to the credential store for a secret. Compile-time
 * checks reject inconsistent rows before the game can run. Two passes walk the whole table: one
 * takes secrets out of the settings, the other writes the state of a new game.
 */
#include "game/model/SavedKeys.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/SecureWipe.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"

namespace yomika::saved {
namespace {

static_assert(kKeyCount == 44);
// letter(n) and curse(n) find their row by counting on from the first flag, so the eleven rows of
// a family must stay together. A row inserted between them stops the build here.
static_assert(detail::Row::letter12 - detail::Row::letter2 == 10);
static_assert(detail::Row::curse12 - detail::Row::curse2 == 10);

constexpr bool typesMatch() {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const KeyInfo& k = kKeys[i];
        // A number given to a Secret row leaves its text empty and so fails here; the next test
        // catches the reverse, a string default on a Bool or Int row.
        if (k.type == Type::Secret && (k.first.text.empty() || k.readDefault.text.empty()))
            return false;
        if (k.type != Type::Secret && !k.readDefault.text.empty()) return false;
    }
    return true;
}
static_assert(typesMatch(), "every key's values must be of its type");

constexpr bool defaultsInRange() {
    for (const KeyInfo& k : kKeys) {
        const auto inRange = [&k](std::int32_t v) {
            return v >= k.range.lowest && v <= k.range.highest;
        };
        if (k.type != Type::Int) continue;
        if (k.range.lowest > k.range.highest || !inRange(k.readDefault.number)) return false;
        // First values taken from the clock are unknown while compiling, so just the fixed ones
        // are checked.
        if (k.first.kind == First::value && !inRange(k.first.number)) return false;
    }
    return true;
}
static_assert(defaultsInRange(), "every integer key's defaults must lie in its range");

// The first-launch offsets are taken in double precision and truncated, as the game always
// did; the clamp keeps a clock near the start of the 32-bit range from overflowing.
std::int32_t secondsBefore(std::int32_t now, std::int32_t seconds) {
    const double t = std::trunc(static_cast<double>(now) - seconds);
    return engine::saturateSeconds(static_cast<std::int64_t>(t));
}

}  // namespace

std::span<const KeyInfo> keys() {
    return kKeys;
}

BoolKey letter(int n) {
    // The assert is gone when NDEBUG is defined, so callers must keep n within 2 to 12 themselves:
    // letter(13) would give the row of curse2.
    assert(n >= 2 && n <= 12);
    return BoolKey{detail::Row::letter2 + static_cast<std::size_t>(n - 2)};
}

BoolKey curse(int n) {
    assert(n >= 2 && n <= 12);
    return BoolKey{detail::Row::curse2 + static_cast<std::size_t>(n - 2)};
}

bool get(BoolKey key) {
    return get(key, info(key).readDefault.number != 0);
}
bool get(BoolKey key, bool def) {
    return engine::settings().getBool(info(key).name, def);
}
int get(IntKey key) {
    return get(key, info(key).readDefault.number);
}
int get(IntKey key, int def) {
    const IntRange range = info(key).range;
    // The clamp comes after the fallback, so a caller's own default is held to the range too.
    // Writing does not clamp: a gauge saved as 250 stays 250 in the store and reads as 100.
    return std::clamp(engine::settings().getInt(info(key).name, def), range.lowest, range.highest);
}

std::string get(SecretKey key) {
    auto value = engine::credentials().get(info(key).name);
    return value ? std::move(*value) : std::string(info(key).readDefault.text);
}

void set(BoolKey key, bool value) {
    engine::settings().setBool(info(key).name, value);
}
void set(IntKey key, int value) {
    engine::settings().setInt(info(key).name, value);
}
void set(SecretKey key, std::string_view value) {
    engine::credentials().set(info(key).name, value);
}

std::int64_t secondsSince(IntKey stamp) {
    // The result is negative when the stamp lies ahead of the clock, for example after the player
    // sets the clock back, and callers have to cope with that.
    return std::int64_t{engine::clock().now()} - std::int64_t{get(stamp)};
}

void removeSecretsFromSettings() {
    for (const KeyInfo& k : kKeys) {
        if (k.type != Type::Secret) continue;
        // A player who linked Twitter in the older version stays linked: the value moves to
        // the credential store unless that already holds a real one, which is the newer. A row
        // that failed its check is not in memory: it is not moved, but its bytes go all the same.
        bool moved = false;
        if (engine::settings().has(k.name)) {
            std::optional<std::string> held = engine::credentials().get(k.name);
            // The first-launch text counts as no credential, because a new game writes it to the
            // credential store without any account being linked.
            moved = !held || *held == k.first.text;
            // Wiped after the comparison, which still needs the text.
            if (held) engine::secureWipe(*held);
            if (moved) {
                std::string value = engine::settings().getString(k.name, "");
                // Declared after the string it guards, so it is destroyed first and wipes the
                // characters while the string still exists.
                engine::WipeOnExit wipe(value);
                engine::credentials().set(k.name, value);
            }
        }
        // This stands outside the test above so that rows which has() does not report are purged
        // as well. It must follow the move, since it erases the source of the copy. A false result
        // skips just the log line.
        if (!engine::settings().purge(k.name)) continue;
        YK_LOG_WARN("saved state: %s \"%.*s\" from the settings, where an older version kept it",
                    moved ? "moved to the credential store" : "removed",
                    static_cast<int>(k.name.size()), k.name.data());
    }
}

void writeFirstLaunchValues() {
    // One reading serves the whole table, so the stamps agree: startTime equals lastLoginTime, and
    // lastDollGaugeMaxTime is 7200 seconds earlier unless clamped.
    const std::int32_t now = engine::clock().now();
    for (std::size_t row = 0; row < kKeyCount; ++row) {
        const KeyInfo& k = kKeys[row];
        std::int32_t number = k.first.number;
        switch (k.first.kind) {
            case First::notWritten:
                // Continues the loop over the rows, so the key is not touched and keeps whatever
                // an earlier game stored.
                continue;
            case First::value:
                break;
            case First::now:
                number = now;
                break;
            case First::secondsBeforeNow:
                number = secondsBefore(now, k.first.number);
                break;
        }
        switch (k.type) {
            // The comparison is needed to pass a real bool; the bare number would select the
            // deleted overload of set.
            case Type::Bool:
                set(BoolKey{row}, number != 0);
                break;
            case Type::Int:
                set(IntKey{row}, number);
                break;
            case Type::Secret:
                set(SecretKey{row}, k.first.text);
                break;
        }
    }
}

}  // namespace yomika::saved
