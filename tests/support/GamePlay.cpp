/*
 * Runs the game through the script harness in this process and keeps the JSON it prints for tests
 * to search. Each play() feeds the script in as standard input and replaces the kept lines, while
 * last() and all() look lines up by top-level key. The free functions then walk a scene dump found
 * that way. What these lookups return points into the kept lines, so the next play() invalidates
 * it.
 */
#include "tests/support/GamePlay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "harness/Harness.h"
#include "tests/support/BuiltResources.h"
#include "tests/support/JsonLines.h"

namespace yomika::test {

int GamePlay::play(const std::string& script, std::int32_t clock) {
    harness::HarnessOptions options;
    options.script.assign(1, '-');  // standard input (assign: GCC 12 misreads "=" here)
    options.dataDir = data_.path();
    options.clock = clock;
    options.builtResources = builtResourceDir();
    std::istringstream in(script);
    std::ostringstream out;
    const int status = harness::runHarness(options, in, out);

    lines_.clear();
    parseJsonLines(out.str(), lines_);
    return status;
}

// Searches from the end, so the newest line wins; throws when no line has the key, instead of
// returning an empty value.
const Json& GamePlay::last(const std::string& key) const {
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (it->has(key)) return (*it)[key];
    }
    throw std::runtime_error("no line with " + key);
}

std::vector<const Json*> GamePlay::all(const std::string& key) const {
    std::vector<const Json*> found;
    for (const Json& line : lines_) {
        if (line.has(key)) found.push_back(&line[key]);
    }
    return found;
}

// Checks the node itself before its children, so a parent wins over a matching descendant. A
// negative tag means any tag, with or without one on the node.
const Json* findNode(const Json& node, const std::string& className, int tag) {
    if (node.type != Json::Type::object) return nullptr;
    if (node.has("class") && node["class"].string == className &&
        (tag < 0 || (node.has("tag") && static_cast<int>(node["tag"].number) == tag)))
        return &node;
    if (!node.has("children")) return nullptr;
    for (const Json& child : node["children"].array) {
        if (const Json* found = findNode(child, className, tag)) return found;
    }
    return nullptr;
}

// Goes on below a match, so nested nodes with the same tag are all found, parents first. Here a
// negative tag is compared like any other.
static void collectTag(const Json& node, int tag, std::vector<const Json*>& out) {
    if (node.type != Json::Type::object) return;
    if (node.has("tag") && static_cast<int>(node["tag"].number) == tag) out.push_back(&node);
    if (!node.has("children")) return;
    for (const Json& child : node["children"].array)
        collectTag(child, tag, out);
}

std::vector<const Json*> nodesWithTag(const Json& node, int tag) {
    std::vector<const Json*> out;
    collectTag(node, tag, out);
    return out;
}

}  // namespace yomika::test
