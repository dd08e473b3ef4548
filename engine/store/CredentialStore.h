#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Secrets by key (the Twitter access token and its secret), kept apart from the settings.
// The file variant keeps them in "credentials" in the data directory, mode 0600 from the
// moment it exists, replaced atomically on every change; a change the disk refuses stays in
// memory and is written with the next change or retryPending(). Copies made while reading and
// writing are wiped, and so is every value the store lets go of. A platform with protected storage
// of its own can implement this interface. Values are never logged.
class CredentialStore {
public:
    static constexpr const char* kFileName = "credentials";

    // Never fails: a damaged file is moved aside and the store starts empty; a data directory
    // that cannot be written gives a store in memory only. Each writes one line to the log.
    static std::unique_ptr<CredentialStore> open(const std::filesystem::path& dataDir);
    // The credentials a folder that may not be written holds (a read-only mount), read and kept
    // in memory; nothing is ever written. Silent but for one line when the file there cannot
    // be read. open() gives this, with a line in the log, for a folder it cannot use.
    static std::unique_ptr<CredentialStore> readFrom(const std::filesystem::path& dataDir);
    static std::unique_ptr<CredentialStore> inMemory();
    virtual ~CredentialStore() = default;

    [[nodiscard]] virtual std::optional<std::string> get(std::string_view key) const = 0;
    virtual void set(std::string_view key, std::string_view value) = 0;
    virtual void erase(std::string_view key) = 0;
    // Makes no copy of the value that outlives the call.
    [[nodiscard]] virtual bool has(std::string_view key) const;
    [[nodiscard]] virtual bool isPersistent() const = 0;
    // Tries again to save what the disk refused so far; true when nothing is left unsaved.
    virtual bool retryPending() { return true; }
};

}  // namespace engine
