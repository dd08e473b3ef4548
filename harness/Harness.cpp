/*
 * Sets up one windowless game run and feeds it a script. The overload that takes a path opens the
 * script and passes the stream on; the other builds the renderer, virtual clock, audio and host
 * recorders, then the runtime and the application, and returns the ScriptRunner's status. Locals
 * die in reverse order, so the runtime goes before the renderer, audio and clock it was given
 * pointers to.
 */
#include "harness/Harness.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "backend/headless/RecordingAudioDevice.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/InstanceLock.h"
#include "engine/time/Clock.h"
#include "game/GameEntry.h"
#include "game/Host.h"
#include "game/host/RecordingHost.h"
#include "harness/HarnessRenderer.h"
#include "harness/ScriptRunner.h"

namespace yomika::harness {
namespace {

// Handed to both recorders as a function, so the director is looked up at the time of the call.
// The recorders are built before the runtime, hence the 0 when no director is current.
double gameTime() {
    const engine::Director* director = engine::Director::current();
    return director ? director->gameTime() : 0.0;
}

}  // namespace

int runHarness(const HarnessOptions& options, std::ostream& out) {
    // A file really named "-" can still be reached as "./-".
    if (options.script == "-") return runHarness(options, std::cin, out);
    std::ifstream file(options.script, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "yomika: cannot open the script %s\n", options.script.c_str());
        return kScriptFailed;
    }
    return runHarness(options, file, out);
}

int runHarness(const HarnessOptions& options, std::istream& script, std::ostream& out) {
    std::string error;
    std::unique_ptr<engine::Renderer> renderer =
        makeHarnessRenderer(options.renderGl, options.window, error);
    if (!renderer) {
        std::fprintf(stderr, "yomika: %s\n", error.c_str());
        return kScriptFailed;
    }

    // Seconds from the system clock serve merely as a starting value; afterwards the run works
    // with the virtual clock.
    engine::VirtualClock clock(options.clock.value_or(engine::SystemClock().now()));
    engine::RecordingAudioDevice audio(gameTime);
    RecordingHost host(gameTime);
    HostInstallation installation(host);

    engine::Runtime::Options runtimeOptions = gameRuntimeOptions();
    // One game per data folder, as in the window.
    const std::filesystem::path folder =
        engine::resolveDataDirectory(options.dataDir, runtimeOptions.appName);
    // Being a local, the lock is held until this function returns, which covers the whole script.
    // It is taken before the runtime is built on the same folder.
    const engine::InstanceLock folderLock(folder);
    if (folderLock.state() == engine::InstanceLock::State::heldElsewhere) {
        std::fprintf(stderr,
                     "yomika: another yomika is already running on the data folder %s; only "
                     "one game may use it at a time\n",
                     folder.c_str());
        return 1;
    }
    runtimeOptions.windowSize = options.window;
    runtimeOptions.dataDir = options.dataDir;
    runtimeOptions.resourceOverride = options.resources;
    runtimeOptions.builtResources = options.builtResources;
    runtimeOptions.executable = options.executable;
    runtimeOptions.placedFiles = options.placedFiles;
    runtimeOptions.renderer = renderer.get();
    runtimeOptions.audio = &audio;
    runtimeOptions.clock = &clock;
    engine::Runtime runtime(runtimeOptions);

    std::unique_ptr<engine::Application> application = createGameApplication({options.debug});
    if (!application->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "yomika: the game did not launch\n");
        return 1;
    }

    HarnessSession session = HarnessSession::over(runtime, *application, clock, audio, host,
                                                  *renderer, options.renderGl, out);
    ScriptRunner runner(session);

    const int status = runner.run(script, std::cerr);
    // Status 0 covers both a script read to its end and a game that ended itself; the log line
    // tells them apart.
    if (status == 0 && runtime.director().hasEnded()) YK_LOG_INFO("the game ended the script");
    return status;
}

}  // namespace yomika::harness
