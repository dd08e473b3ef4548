#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "harness/ScriptRunner.h"

namespace yomika::web {

// The page's window.yomika.command: one script line at a time through the harness's own
// script runner, answering with what the headless harness prints for it (one JSON line per
// dump, nothing for the rest). The runner shares the page loop's gate, so script touches and
// the browser's own go by the same rules. A session without a virtual clock (the game on the
// wall clock) carries out only the commands that read.
class WebCommands {
public:
    WebCommands(const harness::HarnessSession& session, engine::AppGate& gate);
    WebCommands(const WebCommands&) = delete;
    WebCommands& operator=(const WebCommands&) = delete;

    enum class Outcome { done, refused, ended };
    // Carries out one line: done with `answer` holding its output, refused with the error, or
    // ended (and nothing done) once the game has ended, as the headless harness stops there.
    Outcome run(std::string_view line, std::string& answer);

private:
    std::ostringstream out_;
    harness::HarnessSession session_;
    harness::ScriptRunner runner_;
};

}  // namespace yomika::web
