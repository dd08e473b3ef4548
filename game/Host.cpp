/*
 * Keeps one unowned pointer to the current host: a later install replaces it, and hasHost lets
 * callers check before host aborts.
 */
#include "game/Host.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace yomika {
namespace {

Host* installed = nullptr;

}  // namespace

void installHost(Host* host) {
    installed = host;
}

bool hasHost() {
    return installed != nullptr;
}

Host& host() {
    if (!installed) {
        YK_LOG_ERROR("no host installed: the platform's entry must install one first");
        std::abort();
    }
    return *installed;
}

}  // namespace yomika
