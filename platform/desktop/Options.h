#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace yomika::desktop {

// The command line of `yomika`: the windowed game, or with --headless the script harness.
struct Options {
    bool headless = false;
    std::string script;  // --script FILE, "-" for standard input
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowChosen = false;  // --window was given
    std::filesystem::path dataDir;
    std::optional<std::int32_t> clock;  // --clock SECONDS (harness)
    std::filesystem::path resources;
    bool renderGl = false;  // --render gl|none (harness)
    bool fullscreen = false;
    bool mute = false;
    bool debug = false;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // set when the command line is wrong
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Flags take their value as the next argument or after '=' (--window=540x960).
[[nodiscard]] ParsedOptions parseOptions(const std::vector<std::string>& arguments);
[[nodiscard]] std::string helpText();

}  // namespace yomika::desktop
