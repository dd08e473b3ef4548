/*
 * Formats messages and writes them to standard error, dropping those below a threshold shared by
 * all callers.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

LogLevel threshold = LogLevel::info;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::debug:
            return "debug";
        case LogLevel::info:
            return "info";
        case LogLevel::warning:
            return "warning";
        case LogLevel::error:
            return "error";
    }
    return "?";
}

}  // namespace

void setLogLevel(LogLevel level) {
    threshold = level;
}

void logLine(LogLevel level, const char* format, ...) {
    // Compares by the order in which LogLevel declares its values, so a new level must be placed
    // by severity.
    if (level < threshold) return;
    char message[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 characters is cut off, leaving room for the closing null.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    std::fprintf(stderr, "yomika %s: %s\n", levelName(level), message);
}

}  // namespace engine
