// A long game: days of care, light changes, creatures driven away and trips away leave the
// room no fuller than the first hour of play does, and a day of play shows exactly what the
// game always showed (the expected dumps, data/day.shown.jsonl, were made by the game before
// its room was kept small, from the harness output of data/day.script filtered as below, less
// the event banner, which the harness's host, having no adverts, no longer gets).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "tests/support/BuiltResources.h"
#include "tests/support/StartTime.h"
#include "tests/support/TempFolder.h"

namespace maintest {
namespace {

using nlohmann::json;

std::vector<json> playScript(const std::string& script) {
    yomika::test::TempFolder data("yomika-long-game");
    yomika::harness::HarnessOptions options;
    options.script.assign(1, '-');  // standard input (assign: GCC 12 misreads "=" here)
    options.dataDir = data.path();
    options.clock = yomika::test::kStartTime;
    options.builtResources = yomika::test::builtResourceDir();
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(yomika::harness::runHarness(options, in, out), 0);
    std::vector<json> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) {
        if (!line.empty()) lines.push_back(json::parse(line));
    }
    return lines;
}

std::string readFile(const std::string& name) {
    std::ifstream in(std::string(YOMIKA_SOURCE_DIR) + "/tests/main/data/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The missions' hit zones: fully transparent, once made anew on every touch.
constexpr int kHitZoneTag = 52;

// A scene dump as the player sees it: every hidden node goes, with all it holds, and each hit
// zone is counted once.
json shown(const json& node) {
    json out = node;
    // The boxes came to the dump after the record was made; what they show is checked by
    // the layout test.
    out.erase("box");
    out.erase("textBox");
    out["children"] = json::array();
    std::vector<json> zones;
    for (const json& child : node["children"]) {
        if (!child["visible"].get<bool>()) continue;
        json seen = shown(child);
        if (child["tag"].get<int>() == kHitZoneTag) {
            if (std::find(zones.begin(), zones.end(), seen) != zones.end()) continue;
            zones.push_back(seen);
        }
        out["children"].push_back(std::move(seen));
    }
    return out;
}

// A dump line as compared: scenes as shown, and the game without its session-long lists of
// creatures made and removed, whose lengths are only growth.
json comparable(json line) {
    if (line.contains("scene") && !line["scene"].is_null()) line["scene"] = shown(line["scene"]);
    if (line.contains("game") && line["game"].is_object()) {
        for (const char* grows : {"creatureTags", "removedCreatureTags", "creatureEffectTags"})
            line["game"].erase(grows);
    }
    return line;
}

// Creatures and their auras take tags from 10000 up.
constexpr int kFirstCreatureTag = 10000;

bool isShownCreature(const json& node) {
    return node["tag"].get<int>() >= kFirstCreatureTag && node["visible"].get<bool>();
}

// The nodes of the tree, the creatures and auras in sight left out: how many gathered at the
// moment is the game's own business.
int roomNodes(const json& node) {
    int count = 1;
    for (const json& child : node["children"]) {
        if (!isShownCreature(child)) count += roomNodes(child);
    }
    return count;
}

int hiddenCreatures(const json& scene) {
    int count = 0;
    for (const json& layer : scene["children"]) {
        for (const json& child : layer["children"]) {
            if (child["tag"].get<int>() >= kFirstCreatureTag && !child["visible"].get<bool>())
                ++count;
        }
    }
    return count;
}

// Sessions of play, each after a trip away: taps in the dark where the creatures gather, the
// light on, an offering of fifteen prayers, a haircut of twelve strokes, taps in the room,
// the light on again, and the replies closed.
std::string sessionsOfPlay(int sessions) {
    static const char* const kCreatureSpots[] = {
        "0.15 0.36", "0.35 0.45", "0.55 0.62", "0.75 0.70",
        "0.15 0.62", "0.35 0.70", "0.55 0.36", "0.75 0.45",
    };
    std::ostringstream out;
    const auto tapCreatures = [&](int from) {
        for (int i = from; i < 8; i += 2)
            out << "tap " << kCreatureSpots[i] << '\n';
    };
    for (int session = 0; session < sessions; ++session) {
        out << "away 14000\nrun 2\n";
        tapCreatures(session % 2);
        out << "tap 0.82 0.43\nrun 2\ntap 0.5 0.15\npost offering\n";
        for (int i = 0; i < 15; ++i)
            out << "tap 0.5 0.35\n";
        out << "run 6.5\ntap 0.5 0.15\ntap 0.82 0.43\nrun 2\npost cutHairing\n";
        for (int i = 0; i < 12; ++i)
            out << "drag 0.45 0.5 0.55 0.48 1.1\n";
        out << "run 6.5\ntap 0.5 0.15\n";
        tapCreatures((session + 1) % 2);
        out << "run 5\ntap 0.5 0.15\ntap 0.82 0.43\nrun 5\n";
        tapCreatures(session % 2);
        out << "tap 0.5 0.15\n";
    }
    return out.str();
}

TEST(LongGame, ADayShowsWhatItAlwaysShowed) {
    const std::vector<json> played = playScript(readFile("day.script"));
    std::vector<json> expected;
    std::istringstream lines(readFile("day.shown.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) expected.push_back(json::parse(line));
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(played.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const json got = comparable(played[i]);
        EXPECT_TRUE(got == expected[i])
            << "dump " << i << " differs: " << json::diff(expected[i], got).dump().substr(0, 2000);
    }
}

TEST(LongGame, EightDaysLeaveTheRoomAsSmallAsTheFirstHour) {
    // Two sessions a day: the room is counted after the first, after four days and after eight.
    const std::string script = "set member true\nset tutorialFlag false\nrun 2\n" +
                               sessionsOfPlay(1) + "dump scene\n" + sessionsOfPlay(7) +
                               "dump scene\n" + sessionsOfPlay(8) + "dump scene\ndump game\n";
    const std::vector<json> played = playScript(script);
    ASSERT_EQ(played.size(), 4u);
    const int fresh = roomNodes(played[0]["scene"]);
    const int halfway = roomNodes(played[1]["scene"]);
    const int late = roomNodes(played[2]["scene"]);
    // Hundreds of creatures were made and driven away or retired meanwhile.
    const json& game = played[3]["game"];
    ASSERT_GT(game["creatureTags"].size(), 200u);
    ASSERT_GT(game["removedCreatureTags"].size(), 200u);
    // What the levels bring stays (the missions' hit zones and items, the letters read) and
    // the bursts of the last creatures driven away come and go; nothing grows with time.
    EXPECT_LE(late, fresh + 60) << "after the first hour " << fresh << " nodes";
    EXPECT_LE(late, halfway + 30) << "after four days " << halfway << " nodes";
    // Put away and not yet gone: at most the creatures of one light period with their auras.
    for (int dump = 0; dump < 3; ++dump)
        EXPECT_LE(hiddenCreatures(played[dump]["scene"]), 48) << dump;
}

}  // namespace
}  // namespace maintest
