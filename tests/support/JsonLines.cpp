/*
 * Splits printed text into lines and parses each as JSON, going on after a bad line so that one
 * run reports them all; empty text counts as success.
 */
#include "tests/support/JsonLines.h"

#include <gtest/gtest.h>

#include <sstream>

namespace yomika::test {

bool parseJsonLines(const std::string& printed, std::vector<Json>& lines) {
    bool allJson = true;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);) {
        auto json = harness::test::JsonReader::parse(line);
        if (!json) {
            ADD_FAILURE() << "not JSON: " << line;
            allJson = false;
            continue;
        }
        lines.push_back(std::move(*json));
    }
    return allJson;
}

}  // namespace yomika::test
