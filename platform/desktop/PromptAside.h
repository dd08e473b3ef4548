#pragma once

#include <functional>

namespace yomika::desktop {

enum class AsideAnswer { yes, no, interrupted };

// Runs a question that blocks until the player answers (a native dialog) in a process of its
// own, and waits for it while `interrupted` is asked now and then. The dialog's own loop hears
// nothing of the game's: run in place, a SIGTERM or the window's close would wait for the
// player. When `interrupted` says so, the question's process and every one it started are
// ended and the answer is `interrupted`; the caller then ends the game as the request asks.
// Where no process can be started, the question runs in place.
[[nodiscard]] AsideAnswer askAside(const std::function<bool()>& ask,
                                   const std::function<bool()>& interrupted);

// Whether the player or the system has asked the game to end (SIGTERM, the window closed):
// SDL's quit request, looked at without taking it from the queue, where the frame loop finds it.
[[nodiscard]] bool quitRequested();

}  // namespace yomika::desktop
