#pragma once

#include <string>
#include <vector>

#include "tests/harness/Json.h"

namespace yomika::test {

using harness::test::Json;

// Reads what the harness printed, one JSON object a line, onto the end of `lines`. A line that
// is not JSON is a test failure (reported with the line) and is left out; gives whether every
// line was JSON.
bool parseJsonLines(const std::string& printed, std::vector<Json>& lines);

}  // namespace yomika::test
