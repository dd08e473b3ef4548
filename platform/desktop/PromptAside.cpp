/*
 * Asks a blocking question in a forked child while the parent polls for two things in turn: the
 * child's end and a request to interrupt. The answer travels back as the child's exit status.
 */
#include "platform/desktop/PromptAside.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace yomika::desktop {
namespace {

constexpr Uint32 kPollMs = 20;

}  // namespace

AsideAnswer askAside(const std::function<bool()>& ask, const std::function<bool()>& interrupted) {
    const pid_t child = ::fork();
    if (child < 0) {
        YK_LOG_WARN("desktop host: no process for the dialog (%s); it is shown in place",
                    std::strerror(errno));
        return ask() ? AsideAnswer::yes : AsideAnswer::no;
    }
    // The child leaves through _exit, which skips the exit handlers and stream buffers it
    // inherited from the game. Parent and child both set the group, so it exists before the kill
    // below whichever runs first.
    if (child == 0) {
        // A group of its own, so that whatever the dialog starts ends with it.
        ::setpgid(0, 0);
        ::_exit(ask() ? 1 : 0);
    }
    ::setpgid(child, child);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 1 ? AsideAnswer::yes
                                                                 : AsideAnswer::no;
        if (done < 0 && errno != EINTR) return AsideAnswer::no;
        if (interrupted()) {
            ::kill(-child, SIGKILL);
            // Collects the killed child so that no zombie is left.
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return AsideAnswer::interrupted;
        }
        SDL_Delay(kPollMs);
    }
}

bool quitRequested() {
    // The frame loop is not running during the wait, so pending events are gathered here.
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

}  // namespace yomika::desktop
