#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/FileLookup.h"
#include "engine/math/Geometry.h"

namespace engine {

class AudioDevice;
class Clock;
class CredentialStore;
class Director;
class EventCenter;
class Renderer;
class SettingsStore;

// Everything an entry point (the desktop game, the harness) needs before the application
// launches: the stores in the data directory, the resource lookup, the event centre and the
// director, all installed in engine::services(). The renderer, the audio device and the clock
// are the caller's (they differ between a window and the harness) and must outlive this.
// Destruction takes down the director and its scenes first, while every service still exists.
class Runtime {
public:
    struct Options {
        // The application's name, which names its default data folder (see DataDirectory.h)
        // and its installed resources (below). Empty: neither exists.
        std::string appName;
        // An environment variable that may name one more resource folder; empty: none is read.
        std::string resourceVariable;
        // The view, in window points.
        Size windowSize;
        // --data-dir; empty means the default folder (see DataDirectory.h).
        std::filesystem::path dataDir;
        // --resources; searched before every other folder when set.
        std::filesystem::path resourceOverride;
        // The build tree's resource folder, known to the entry at compile time; may be empty.
        // Searched only when the program has no installed resources (below).
        std::filesystem::path builtResources;
        // The running program; <its folder>/../share/<appName>/resources holds the installed
        // resources, wherever the program was installed.
        std::filesystem::path executable;
        // Files found outside the resource folders when none of them has one of that name
        // (the desktop's fonts, from the system's font packages).
        std::vector<FileLookup::PlacedFile> placedFiles;
        Renderer* renderer = nullptr;
        AudioDevice* audio = nullptr;
        Clock* clock = nullptr;
    };

    explicit Runtime(const Options& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The resource folders in the order searched: the override, the one the resource variable
    // names, the installed ones, and the built resources only when there are no installed ones
    // beside the program. Folders that are not given are left out.
    [[nodiscard]] static std::vector<std::filesystem::path> resourceFolders(const Options& options);

    // The runtime of the running program, if any; the game asks it where to write its files.
    [[nodiscard]] static Runtime* current();

    [[nodiscard]] Director& director() { return *director_; }
    [[nodiscard]] SettingsStore& settings() { return *settings_; }
    [[nodiscard]] CredentialStore& credentials() { return *credentials_; }
    [[nodiscard]] EventCenter& events() { return *events_; }
    [[nodiscard]] FileLookup& files() { return *files_; }
    // Where the stores and the screenshot live; empty when no home folder could be found. It
    // may still be unwritable (the stores then keep to memory), so writes here can fail.
    [[nodiscard]] const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    static Runtime* current_;

    std::filesystem::path dataDir_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<CredentialStore> credentials_;
    std::unique_ptr<EventCenter> events_;
    std::unique_ptr<FileLookup> files_;
    std::unique_ptr<Director> director_;
};

}  // namespace engine
