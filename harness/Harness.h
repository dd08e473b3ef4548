#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/FileLookup.h"
#include "engine/math/Geometry.h"
#include "harness/ScriptRunner.h"

namespace yomika::harness {

struct HarnessOptions {
    std::string script;  // a file, or "-" for standard input
    engine::Size window{540, 960};
    std::filesystem::path dataDir;         // empty: the default data directory
    std::optional<std::int32_t> clock;     // the virtual wall clock's start; none: now
    std::filesystem::path resources;       // --resources
    std::filesystem::path builtResources;  // the build tree's resources
    std::filesystem::path executable;
    std::vector<engine::FileLookup::PlacedFile> placedFiles;  // see engine::Runtime::Options
    bool renderGl = false;
    bool debug = false;
};

// Runs the game without a window under the script: each line is carried out in turn, JSON
// goes to `out`, `script:LINE: message` to standard error on the first bad line (and
// nothing after it runs). Returns kScriptDone at the end of the script or when the game
// ends itself, kScriptFailed otherwise.
int runHarness(const HarnessOptions& options, std::ostream& out);

// As above with the script already open (tests feed it from memory).
int runHarness(const HarnessOptions& options, std::istream& script, std::ostream& out);

}  // namespace yomika::harness
