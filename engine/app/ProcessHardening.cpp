/*
 * Clears the process's dumpable flag through prctl; a refusal is logged and returned as false, and
 * start-up carries on regardless.
 */
#include "engine/app/ProcessHardening.h"

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include "engine/core/Log.h"

namespace engine {

bool hardenProcess() {
#if defined(__linux__)
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0) return true;
    YK_LOG_WARN("could not keep the process out of core dumps");
#endif
    return false;
}

void hardenProcessAtStartUp() {
#if defined(NDEBUG)
    hardenProcess();
#endif
}

}  // namespace engine
