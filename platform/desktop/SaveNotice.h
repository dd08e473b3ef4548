#pragma once

struct SDL_Window;

namespace yomika::desktop {

// Tells the player, once at launch and in a message over `window`, that nothing they do will be
// saved, when the settings store lives in memory only (a data folder that cannot be written).
// The log has said why already. A quit request while it is shown ends the wait at once.
void noticeUnsavedProgress(SDL_Window* window);

}  // namespace yomika::desktop
