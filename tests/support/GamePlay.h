#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/harness/Json.h"
#include "tests/support/StartTime.h"
#include "tests/support/TempFolder.h"

namespace yomika::test {

using harness::test::Json;

// Plays the real game in this process through the script harness, the way outside tools
// drive the program, against the built resources. Each play() is one launch; launches of
// the same GamePlay share its data directory, so a second play() is a returning player.
class GamePlay {
public:
    static constexpr std::int32_t kStart = kStartTime;

    GamePlay() = default;
    GamePlay(const GamePlay&) = delete;
    GamePlay& operator=(const GamePlay&) = delete;

    // Runs one launch under the script; returns the harness's exit status.
    int play(const std::string& script, std::int32_t clock = kStart);

    // The JSON lines of the last play().
    [[nodiscard]] const std::vector<Json>& lines() const { return lines_; }
    // The last line that has `key` at its top ("state", "scene", "game", "audio", "host").
    [[nodiscard]] const Json& last(const std::string& key) const;
    // Every line that has `key`, in order.
    [[nodiscard]] std::vector<const Json*> all(const std::string& key) const;

    [[nodiscard]] const std::filesystem::path& dataDir() const { return data_.path(); }

private:
    TempFolder data_{"yomika-play"};
    std::vector<Json> lines_;
};

// Depth-first search of a scene dump for the first node of that class (and tag, when given).
const Json* findNode(const Json& node, const std::string& className, int tag = -1);
// Every node of the dump with that tag.
std::vector<const Json*> nodesWithTag(const Json& node, int tag);

}  // namespace yomika::test
