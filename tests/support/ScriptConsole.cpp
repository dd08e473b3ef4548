/*
 * Feeds scripts to one harness session over a running game and gives back the JSON printed. The
 * session and its runner last as long as the console, so later scripts go on where earlier ones
 * stopped.
 */
#include "tests/support/ScriptConsole.h"

#include <gtest/gtest.h>

namespace yomika::test {

ScriptConsole::ScriptConsole(engine::Runtime& runtime, engine::Application& application,
                             engine::VirtualClock& clock, engine::RecordingAudioDevice& audio,
                             RecordingHost& host, engine::Renderer& renderer, bool rendersPixels)
    : session_(harness::HarnessSession::over(runtime, application, clock, audio, host, renderer,
                                             rendersPixels, out_)),
      runner_(session_) {}

std::vector<Json> ScriptConsole::play(const std::string& script) {
    // The session writes into this same stream for its whole life, so it is emptied before each
    // script to keep earlier lines out of the result.
    out_.str("");
    std::istringstream in(script);
    std::ostringstream errors;
    EXPECT_EQ(runner_.run(in, errors), 0) << errors.str();
    std::vector<Json> printed;
    parseJsonLines(out_.str(), printed);
    return printed;
}

}  // namespace yomika::test
