/*
 * Keeps the newest change per key, so two writes to one key leave a single entry.
 */
#include "engine/store/PendingWrites.h"

namespace engine {

void PendingWrites::record(std::string_view key, Change change) {
    // The map's transparent comparison lets a string_view search without building a std::string.
    if (const auto it = changes_.find(key); it != changes_.end())
        it->second = std::move(change);
    else
        changes_.emplace(std::string(key), std::move(change));
}

std::string PendingWrites::describe() const {
    if (changes_.size() == 1) return '"' + changes_.begin()->first + '"';
    return std::to_string(changes_.size()) + " values";
}

}  // namespace engine
