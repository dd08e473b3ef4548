// The game in a web page: the page's script loads this once the resources and the saved data
// are in place, and calls the exported functions below.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "platform/web/WebCommands.h"
#include "platform/web/WebGame.h"
#include "platform/web/WebOptions.h"
#include "platform/web/WebSaves.h"

namespace {

std::unique_ptr<yomika::web::WebGame> game;

// The address's query without its '?', with the view the page chose for the screen where the
// address names none.
EM_JS(char*, pageQuery, (), {
    var query = Module['yomikaQuery'];
    return stringToNewUTF8(typeof query === 'string' ? query : window.location.search.substring(1));
});

// Tells the page how the start went: its window.yomika.ready settles with it.
EM_JS(void, reportStart, (bool started, bool harness, const char* message), {
    Module['yomikaStarted'](started, harness, UTF8ToString(message));
});

}  // namespace

// One script line; the answer is "ok\n", "error\n" or "ended\n" followed by the output or the
// error. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yomika_web_command(const char* line) {
    static std::string answer;
    if (!game) {
        answer = "error\nthe game is not running";
        return answer.c_str();
    }
    std::string text;
    using Outcome = yomika::web::WebCommands::Outcome;
    const Outcome outcome = game->commands().run(line ? line : "", text);
    answer = (outcome == Outcome::done      ? "ok\n"
              : outcome == Outcome::refused ? "error\n"
                                            : "ended\n") +
             text;
    return answer.c_str();
}

int main() {
    char* query = pageQuery();
    const yomika::web::ParsedWebOptions parsed = yomika::web::parseWebOptions(query);
    std::free(query);
    for (const std::string& key : parsed.ignored)
        YK_LOG_INFO("the address's '%s' is not an option of the game; passed over", key.c_str());
    if (!parsed.ok()) {
        YK_LOG_ERROR("%s", parsed.error.c_str());
        reportStart(false, false, parsed.error.c_str());
        return 1;
    }
    yomika::web::watchStoreCommits();
    game = yomika::web::WebGame::start(parsed.options);
    if (!game) {
        reportStart(false, parsed.options.harness, "the game could not start");
        return 1;
    }
    reportStart(true, parsed.options.harness, "");
    // The frames go on from the browser's animation frames; main's stack is done with.
    return 0;
}
