/*
 * Keeps one process-wide set of service pointers: callers install services through the mutable
 * reference from services(), and the typed accessors put the matching pointer through a null check
 * before handing out a reference.
 */
#include "engine/core/Services.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

Services current;

template <class T>
T& require(T* service, const char* name) {
    // Aborting here means callers of the accessors never have to handle a missing service.
    if (!service) {
        std::fprintf(stderr, "yomika error: the %s service was used before it was installed\n",
                     name);
        std::abort();
    }
    return *service;
}

}  // namespace

Services& services() {
    return current;
}

SettingsStore& settings() {
    return require(current.settings, "settings");
}
CredentialStore& credentials() {
    return require(current.credentials, "credentials");
}
Clock& clock() {
    return require(current.clock, "clock");
}
AudioDevice& audio() {
    return require(current.audio, "audio");
}
EventCenter& events() {
    return require(current.events, "events");
}
FileLookup& files() {
    return require(current.files, "files");
}

}  // namespace engine
