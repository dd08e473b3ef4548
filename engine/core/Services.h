#pragma once

namespace engine {

class SettingsStore;
class CredentialStore;
class Clock;
class AudioDevice;
class EventCenter;
class FileLookup;

// The process-wide services the game reaches without passing them around. The application
// (or a test fixture) owns each service and installs it here for as long as it lives.
struct Services {
    SettingsStore* settings = nullptr;
    CredentialStore* credentials = nullptr;
    Clock* clock = nullptr;
    AudioDevice* audio = nullptr;
    EventCenter* events = nullptr;
    FileLookup* files = nullptr;
};

Services& services();

// Checked accessors: each aborts with a clear message when its service was never installed,
// which is a programming error, not a runtime condition.
SettingsStore& settings();
CredentialStore& credentials();
Clock& clock();
AudioDevice& audio();
EventCenter& events();
FileLookup& files();

}  // namespace engine
