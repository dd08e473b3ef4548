// The `yomika` program: the windowed desktop game, or with --headless the script harness.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/ProcessHardening.h"
#include "harness/Harness.h"
#include "platform/desktop/DesktopGame.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/SystemFonts.h"

#ifndef YOMIKA_VERSION
#define YOMIKA_VERSION "unknown"
#endif
#ifndef YOMIKA_RESOURCE_DIR
#define YOMIKA_RESOURCE_DIR ""
#endif
#ifndef YOMIKA_ICON_DIR
#define YOMIKA_ICON_DIR ""
#endif

namespace {

// On Linux /proc/self/exe links to the running binary however it was started, so it is tried
// first. Failing that, argv0 is made absolute against the current directory, so "./yomika" started
// in /opt/game becomes a path under /opt/game. Both calls report through the error code instead of
// throwing, and if the second fails too the path comes back empty.
std::filesystem::path executablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self;
    return std::filesystem::absolute(argv0, error);
}

}  // namespace

int main(int argc, char** argv) {
    engine::hardenProcessAtStartUp();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const yomika::desktop::ParsedOptions parsed = yomika::desktop::parseOptions(arguments);
    if (!parsed.ok()) {
        std::fprintf(stderr, "yomika: %s\nTry 'yomika --help' for the options.\n",
                     parsed.error.c_str());
        // Status 2 tells a bad command line apart from the 0 of --help and --version.
        return 2;
    }
    const yomika::desktop::Options& options = parsed.options;
    // Help is looked at before version, so with both given only the help is printed. Both return
    // before the executable is looked up or a game is made.
    if (options.help) {
        std::fputs(yomika::desktop::helpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("yomika %s\n", YOMIKA_VERSION);
        return 0;
    }
    const std::filesystem::path executable = executablePath(argv[0]);
    if (!options.headless) {
        return yomika::desktop::runDesktopGame(options, executable, YOMIKA_RESOURCE_DIR,
                                               YOMIKA_ICON_DIR);
    }

    yomika::harness::HarnessOptions harness;
    harness.script = options.script;
    harness.window = {static_cast<float>(options.windowWidth),
                      static_cast<float>(options.windowHeight)};
    harness.dataDir = options.dataDir;
    harness.clock = options.clock;
    harness.resources = options.resources;
    harness.builtResources = YOMIKA_RESOURCE_DIR;
    harness.executable = executable;
    harness.placedFiles = yomika::desktop::systemFonts();
    harness.renderGl = options.renderGl;
    harness.debug = options.debug;
    // Session output goes to stdout, while the option errors above went to stderr, so a caller can
    // pipe one without the other.
    return yomika::harness::runHarness(harness, std::cout);
}
