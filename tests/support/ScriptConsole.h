#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "harness/ScriptRunner.h"
#include "tests/support/JsonLines.h"

namespace yomika::test {

// The harness's script runner over a game already launched in this process, the way the
// program's --script drives it, for tests that also reach into the running game.
class ScriptConsole {
public:
    ScriptConsole(engine::Runtime& runtime, engine::Application& application,
                  engine::VirtualClock& clock, engine::RecordingAudioDevice& audio,
                  RecordingHost& host, engine::Renderer& renderer, bool rendersPixels);
    ScriptConsole(const ScriptConsole&) = delete;
    ScriptConsole& operator=(const ScriptConsole&) = delete;

    // Runs script lines (a bad line fails the test) and gives the JSON objects they printed.
    std::vector<Json> play(const std::string& script);
    // The text the last play() printed, as printed.
    [[nodiscard]] std::string lastOutput() const { return out_.str(); }

private:
    std::ostringstream out_;
    harness::HarnessSession session_;
    harness::ScriptRunner runner_;
};

}  // namespace yomika::test
