// Every named event of the game's table is both posted and waited for somewhere in the
// sources, through the table's entries; the few that are not are listed here with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/Events.h"

namespace hubtest {
namespace {

// Posted, or subscribed to, by nothing built yet: each waits for the part of the game that
// sends or answers it.
const std::map<std::string, std::string> kNeverPosted = {
    // The first frame starts the opening directly, and the two parts of ending 2 are run by
    // a timer and by the light: nothing ever posts these three.
    {"openingEvent", "run directly"},
    {"endingEvent2a", "run directly"},
    {"endingEvent2aLayerOn", "run directly"},
    // The records menu waits for these as for its lettered ones; only its buttons open the
    // albums on their newest page.
    {"MenuGame2LayersubMenuButtonOn1", "nothing: the records menu's own button"},
    {"MenuGame2LayersubMenuButtonOn2", "nothing: the records menu's own button"},
    {"MenuGame2LayersubMenuButtonOn3", "nothing: the records menu's own button"},
};
const std::map<std::string, std::string> kNeverSubscribed = {};

struct Uses {
    std::set<std::string> posted;
    std::set<std::string> subscribed;
    std::vector<std::string> literalPosts;
};

// Each `event::name` in a call: a call of `subscribe` or of the scene's `on` subscribes, any
// other call (post, a close that posts, a layer opened with its content event) posts.
Uses usesIn(const std::filesystem::path& root) {
    static const std::regex use(R"((\w+)\s*\(\s*(?:[^,();]*,\s*)?event::(\w+)\b)");
    static const std::regex literal(R"(\b(?:post|subscribe|closeWith|dismissWith)\s*\([^;]*?")");
    Uses uses;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), use), end; it != end; ++it) {
            const std::string call = (*it)[1];
            (call == "subscribe" || call == "on" ? uses.subscribed : uses.posted).insert((*it)[2]);
        }
        if (std::regex_search(source, literal)) uses.literalPosts.push_back(entry.path());
    }
    return uses;
}

Uses gameUses() {
    Uses all;
    for (const char* folder : {"game", "platform"}) {
        Uses some = usesIn(std::filesystem::path(YOMIKA_SOURCE_DIR) / folder);
        all.posted.merge(some.posted);
        all.subscribed.merge(some.subscribed);
        all.literalPosts.insert(all.literalPosts.end(), some.literalPosts.begin(),
                                some.literalPosts.end());
    }
    return all;
}

TEST(EventWiring, EveryEventIsPostedAndSubscribedThroughTheTable) {
    const Uses uses = gameUses();
    for (const char* name : yomika::event::all) {
        SCOPED_TRACE(name);
        const bool posted = uses.posted.count(name) > 0;
        const bool subscribed = uses.subscribed.count(name) > 0;
        // An exception that is no longer needed must go from the list.
        EXPECT_EQ(posted, kNeverPosted.count(name) == 0);
        EXPECT_EQ(subscribed, kNeverSubscribed.count(name) == 0);
    }
    for (const auto& list : {kNeverPosted, kNeverSubscribed}) {
        for (const auto& [name, why] : list) {
            const bool inTable = std::find_if(std::begin(yomika::event::all),
                                              std::end(yomika::event::all), [&](const char* e) {
                                                  return name == e;
                                              }) != std::end(yomika::event::all);
            EXPECT_TRUE(inTable) << name << " (" << why << ")";
        }
    }
    EXPECT_TRUE(uses.literalPosts.empty())
        << "an event named by a string, not by the table: " << uses.literalPosts.front();
}

}  // namespace
}  // namespace hubtest
