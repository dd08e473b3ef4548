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
        const AsideAnswer answer = askAside(
            [&] { return yes && ::getpid() != game; },  // asked elsewhere, not here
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
    int pids[2];
    ASSERT_EQ(::pipe(pids), 0);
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
            const pid_t asker = ::getpid();
            if (::write(pids[1], &asker, sizeof asker) != sizeof asker ||
                ::write(pids[1], &dialog, sizeof dialog) != sizeof dialog)
                ::_exit(3);
            for (;;)
                ::pause();
            return true;
        },
        [&] {
            if (!askedFor) {
                // Once the dialog is up: the system asks the game to end.
                pid_t asker = 0;
                EXPECT_EQ(::read(pids[0], &asker, sizeof asker),
                          static_cast<ssize_t>(sizeof asker));
                askedFor = true;
                ::kill(::getpid(), SIGTERM);
            }
            return quitRequested();
        });
    EXPECT_EQ(answer, AsideAnswer::interrupted);
    pid_t dialog = 0;
    ASSERT_EQ(::read(pids[0], &dialog, sizeof dialog), static_cast<ssize_t>(sizeof dialog));
    // Gone, not left on the screen: killed with its group, and reaped by init or by us.
    for (int i = 0; i < 200 && yomika::test::processRunning(dialog); ++i)
        ::usleep(10000);
    EXPECT_FALSE(yomika::test::processRunning(dialog));
    EXPECT_TRUE(quitRequested()) << "the request must wait for the frame loop";
    SDL_FlushEvent(SDL_QUIT);
    ::close(pids[0]);
    ::close(pids[1]);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace yomika::desktop
