/*
 * Resolves the data folder, tries to lock it and turns the lock's state into one of two results: a
 * lock object to keep, or null once the player has been told.
 */
#include "platform/desktop/InstanceGuard.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/InstanceLock.h"
#include "game/GameEntry.h"

namespace yomika::desktop {

std::unique_ptr<engine::InstanceLock> holdDataFolder(const std::filesystem::path& dataDir) {
    const std::filesystem::path folder =
        engine::resolveDataDirectory(dataDir, gameRuntimeOptions().appName);
    auto lock = std::make_unique<engine::InstanceLock>(folder);
    // This state is only logged. It is not heldElsewhere, so the check below still returns the
    // object and the game starts.
    if (lock->state() == engine::InstanceLock::State::unavailable)
        YK_LOG_WARN("no lock on the data folder (%s); a second game would not be stopped",
                    lock->error().c_str());
    // Null means one thing only, that the folder is held elsewhere; a non-null result does not
    // prove that the lock was obtained.
    if (lock->state() != engine::InstanceLock::State::heldElsewhere) return lock;
    std::fprintf(stderr,
                 "yomika: another yomika is already running on the data folder %s; only one "
                 "game may use it at a time\n",
                 folder.c_str());
    // No window of the other game can be raised from here: a message in its place.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "ヨミカ",
                             "ヨミカはすでに起動しています。\n"
                             "同じセーブデータで二つ同時には遊べません。",
                             nullptr);
    return nullptr;
}

}  // namespace yomika::desktop
