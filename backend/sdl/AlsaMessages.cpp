#include "backend/sdl/AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The shape of ALSA's snd_lib_error_handler_t; its header is not needed for one pointer.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

extern "C" void logAlsaMessage(const char* file, int line, const char*, int, const char* format,
                               ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    YK_LOG_DEBUG("ALSA %s:%d: %s", file ? file : "?", line, text);
}

}  // namespace

void routeAlsaMessagesToLog() {
#if defined(__EMSCRIPTEN__)
    // A browser's sound is Web Audio; there is no ALSA, and no dlopen to look for it with.
    return;
#else
    // SDL loads ALSA on its own; only an ALSA already in the process is touched.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) return;
    auto setHandler =
        reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&logAlsaMessage);
    // The process keeps ALSA loaded (SDL holds it); this handle only drops our reference.
    dlclose(alsa);
#endif
}

}  // namespace engine
