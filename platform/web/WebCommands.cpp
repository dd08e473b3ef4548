/*
 * Runs one script line from the page against the live game and hands back its output as a string.
 * The session is rebuilt around a private string stream, so whatever the runner prints is
 * collected there instead of on the caller's stream. Each run empties that stream, checks and
 * parses the line, executes it, then reads the stream back.
 */
#include "platform/web/WebCommands.h"

#include "engine/scene/Director.h"
#include "harness/ScriptParser.h"

namespace yomika::web {
namespace {

// A stream reference cannot be pointed elsewhere after construction, so a new session is built
// with the same parts and the other stream. The values are positional and must follow the order of
// HarnessSession's fields.
harness::HarnessSession writingTo(harness::HarnessSession session, std::ostream& out) {
    return harness::HarnessSession{session.director,    session.application, session.clock,
                                   session.audio,       session.host,        session.settings,
                                   session.credentials, session.events,      session.renderer,
                                   session.rendersPixels, out};
}

}  // namespace

WebCommands::WebCommands(const harness::HarnessSession& session, engine::AppGate& gate)
    : session_(writingTo(session, out_)), runner_(session_, gate) {}

WebCommands::Outcome WebCommands::run(std::string_view line, std::string& answer) {
    // str() replaces the text but leaves the stream's error flags, which clear() resets.
    out_.str({});
    out_.clear();
    if (session_.director.hasEnded()) {
        answer = "the game has ended";
        return Outcome::ended;
    }
    if (line.find('\n') != std::string_view::npos) {
        answer = "one line at a time";
        return Outcome::refused;
    }
    std::string text(line);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const harness::ParsedLine parsed = harness::parseScriptLine(text);
    if (!parsed.ok()) {
        answer = parsed.error;
        return Outcome::refused;
    }
    // A line that parses but holds no command succeeds with an empty answer.
    if (!parsed.command) {
        answer.clear();
        return Outcome::done;
    }
    std::string error;
    if (!runner_.execute(*parsed.command, error)) {
        answer = session_.clock ? error : error + " (open the page with ?harness=1 for the rest)";
        return Outcome::refused;
    }
    answer = out_.str();
    return Outcome::done;
}

}  // namespace yomika::web
