/*
 * Shows a warning through askAside when the settings store is not persistent, with quitRequested
 * as the interruption.
 */
#include "platform/desktop/SaveNotice.h"

#include <SDL.h>

#include "engine/core/Services.h"
#include "engine/store/SettingsStore.h"
#include "platform/desktop/PromptAside.h"

namespace yomika::desktop {

void noticeUnsavedProgress(SDL_Window* window) {
    const engine::SettingsStore* settings = engine::services().settings;
    if (!settings || settings->isPersistent()) return;
    const AsideAnswer ignored = askAside(
        [window] {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "ヨミカ",
                                     "セーブデータのフォルダに書き込めません。\n"
                                     "遊ぶことはできますが、進行は保存されません。",
                                     window);
            // The message has only one outcome; this value merely satisfies the callback's
            // signature.
            return false;
        },
        quitRequested);
    (void)ignored;
}

}  // namespace yomika::desktop
