/*
 * Finds, reads and replaces a small key=value file holding the last window's rectangle. Reading
 * skips lines it cannot use and then requires all four keys, so a damaged file yields no window
 * rather than a partial one.
 */
#include "platform/desktop/WindowSettings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace yomika::desktop {
namespace {

constexpr const char* kFileName = "window.conf";
// No screen is this large; a value beyond it is a damaged file, not a window.
constexpr int kLargest = 1 << 16;

}  // namespace

std::filesystem::path windowSettingsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only absolute paths count; a relative or empty variable falls through to HOME.
    if (config && *config == '/') return std::filesystem::path(config) / "yomika" / kFileName;
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".config" / "yomika" / kFileName;
    return {};
}

std::optional<engine::ScreenArea> readLastWindow(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::map<std::string, int> values;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        int value = 0;
        const char* first = line.data() + equals + 1;
        const char* last = line.data() + line.size();
        const auto [end, error] = std::from_chars(first, last, value);
        // The number must fill the rest of the line, so "width=540px" is skipped. When a key is
        // repeated, its last valid line wins.
        if (error != std::errc() || end != last || value < -kLargest || value > kLargest) continue;
        values[line.substr(0, equals)] = value;
    }
    for (const char* key : {"x", "y", "width", "height"}) {
        if (!values.count(key)) return std::nullopt;
    }
    // Only the size must be positive; x and y may be negative, as on a display left of the main
    // one.
    if (values["width"] < 1 || values["height"] < 1) return std::nullopt;
    return engine::ScreenArea{values["x"], values["y"], values["width"], values["height"]};
}

bool writeLastWindow(const std::filesystem::path& file, const engine::ScreenArea& window) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Placed beside the target, so the rename stays within one file system. A folder that could
    // not be created shows up as a failed write below.
    const std::filesystem::path fresh = file.string() + ".new";
    {
        std::ofstream out(fresh, std::ios::trunc);
        out << "x=" << window.x << "\ny=" << window.y << "\nwidth=" << window.width
            << "\nheight=" << window.height << "\n";
        // Flushing first brings buffered write errors, such as a full disk, into the stream's
        // state before it is tested. The enclosing block then closes the file before the rename.
        out.flush();
        if (!out) {
            YK_LOG_WARN("cannot write %s", fresh.c_str());
            std::filesystem::remove(fresh, error);
            return false;
        }
    }
    std::filesystem::rename(fresh, file, error);
    if (error) {
        YK_LOG_WARN("cannot replace %s: %s", file.c_str(), error.message().c_str());
        // This call overwrites `error`, so the rename's message has to be logged before it.
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
}

}  // namespace yomika::desktop
