/*
 * Adds up frame times and has the installed stores retry their pending writes.
 */
#include "engine/store/SaveRetry.h"

#include "engine/core/Services.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/SettingsStore.h"

namespace engine {

void SaveRetry::frame(double seconds) {
    sinceRetry_ += seconds;
    if (sinceRetry_ < kInterval) return;
    now();
}

void SaveRetry::now() {
    // Back to zero, not less the interval: a 2.5 second frame brings one retry.
    sinceRetry_ = 0;
    const Services& installed = services();
    if (installed.settings) installed.settings->retryPending();
    if (installed.credentials) installed.credentials->retryPending();
}

}  // namespace engine
