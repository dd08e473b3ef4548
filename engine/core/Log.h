#pragma once

namespace engine {

enum class LogLevel { debug, info, warning, error };

// One line to the platform log (standard error on the desktop). Never pass secrets.
void logLine(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Lines below this level are dropped; debug lines are off unless asked for.
void setLogLevel(LogLevel level);

#define YK_LOG_DEBUG(...) ::engine::logLine(::engine::LogLevel::debug, __VA_ARGS__)
#define YK_LOG_INFO(...) ::engine::logLine(::engine::LogLevel::info, __VA_ARGS__)
#define YK_LOG_WARN(...) ::engine::logLine(::engine::LogLevel::warning, __VA_ARGS__)
#define YK_LOG_ERROR(...) ::engine::logLine(::engine::LogLevel::error, __VA_ARGS__)

}  // namespace engine
