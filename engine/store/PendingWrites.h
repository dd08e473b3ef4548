#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The changes that the store holds in memory and the database file does not hold yet: per key
// the last value written, or an erase. Every write goes through here and leaves once the file
// has taken it; a write the disk refused (locked, full, an I/O error) stays until a retry
// succeeds. All changes are committed together in one transaction, so the file only ever moves
// from one state the game has had to a later one: values written together stay together
// however often a retry fails, and a key written again simply takes its newer value.
class PendingWrites {
public:
    using Value = std::variant<bool, std::int32_t, std::string>;
    // No value: the key is to be erased.
    using Change = std::optional<Value>;

    void set(std::string_view key, Value value) { record(key, std::move(value)); }
    void erase(std::string_view key) { record(key, std::nullopt); }
    [[nodiscard]] bool holds(std::string_view key) const {
        return changes_.find(key) != changes_.end();
    }
    [[nodiscard]] bool empty() const { return changes_.empty(); }
    [[nodiscard]] std::size_t size() const { return changes_.size(); }
    // The one key waiting, or a count of them, for a log line.
    [[nodiscard]] std::string describe() const;

    [[nodiscard]] auto begin() const { return changes_.begin(); }
    [[nodiscard]] auto end() const { return changes_.end(); }
    // Once the file holds every change.
    void clear() { changes_.clear(); }

private:
    void record(std::string_view key, Change change);

    std::map<std::string, Change, std::less<>> changes_;
};

}  // namespace engine
