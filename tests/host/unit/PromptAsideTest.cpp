#include "platform/desktop/PromptAside.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "tests/support/ProcessState.h"

namespace yomika::desktop {
namespace {

TEST(PromptAside, TheAnswerComesBackFromTheDialogsProcess) {
    const pid_t game = ::getpid();
    for (const bool yes : {true, false}) {
        const AsideAnswer answer =
            askAside([&] { return yes && ::getpid() != game; },  // asked elsewhere, not here
                     [] { return false; });
        EXPECT_EQ(answer, yes ? AsideAnswer::yes : AsideAnswer::no);
    }
}

// SIGTERM while the leave dialog waits for the player: the dialog and what it started (SDL's
// dialog runs in a process of its own) end, and the quit request stays for the frame loop,
// which ends the game with everything saved. Shown in place, the dialog kept the game until
// the player answered.
TEST(PromptAside, ASigtermWhileTheDialogIsOpenEndsItAndLeavesTheQuitRequest) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();  // SDL's SIGTERM handler
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // Both at once, in one write: the asker may be ended any moment after.
    struct Pids {
        pid_t asker = 0;
        pid_t dialog = 0;
    } pids;
    bool askedFor = false;
    const AsideAnswer answer = askAside(
        [&] {
            // The dialog's own process, as SDL starts one, then a wait for an answer that
            // never comes.
            const pid_t dialog = ::fork();
            if (dialog == 0) {
                for (;;)
                    ::pause();
            }
            const Pids mine{::getpid(), dialog};
            if (::write(pipeFds[1], &mine, sizeof mine) != sizeof mine) ::_exit(3);
            for (;;)
                ::pause();
            return true;
        },
        [&] {
            if (!askedFor) {
                // Once the dialog is up: the system asks the game to end.
                EXPECT_EQ(::read(pipeFds[0], &pids, sizeof pids),
                          static_cast<ssize_t>(sizeof pids));
                askedFor = true;
                ::kill(::getpid(), SIGTERM);
            }
            return quitRequested();
        });
    EXPECT_EQ(answer, AsideAnswer::interrupted);
    const pid_t dialog = pids.dialog;
    ASSERT_GT(dialog, 0);
    // Gone, not left on the screen: killed with its group, and reaped by init or by us.
    for (int i = 0; i < 200 && yomika::test::processRunning(dialog); ++i)
        ::usleep(10000);
    EXPECT_FALSE(yomika::test::processRunning(dialog));
    EXPECT_TRUE(quitRequested()) << "the request must wait for the frame loop";
    SDL_FlushEvent(SDL_QUIT);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace yomika::desktop
