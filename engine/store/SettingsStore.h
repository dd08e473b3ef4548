#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/PendingWrites.h"

namespace engine {

struct StoreFileReport;

enum class SettingType { boolean, integer, string };

// One saved value as text ("true"/"false", decimal, or the string itself), for dumps.
struct StoredValue {
    std::string key;
    SettingType type;
    std::string value;
};

// Typed values (bool, 32-bit int, string) by key, kept in "settings.sqlite3" in the data
// directory. Every write is its own durable transaction. Opening never fails and checks the
// whole file first: a damaged database, or one that is not this store's, is moved aside with
// its journal (kept, never deleted) and the store starts empty; a saved value that fails its
// check reads as its default; a database that can be read but not written (another user's,
// read-only) is shown as saved and the store lives in memory; a data directory that cannot
// be written at all gives a store that lives in memory only. Each of these writes a line to
// the log. A key stored with another type reads as the default.
//
// A write the disk refuses (another process holds the file locked, the disk is full, an I/O
// error) is kept in memory, where reads see it at once, and waits: it goes to the file with the
// next write, with retryPending() and at close, until the disk takes it. A locked file is
// waited for a few milliseconds only, so a write never holds up a frame. A file that cannot be
// opened at all for the same reasons is no missing store: its values are read from a copy (or
// from the file, untouched), every change waits in memory, and retryPending() opens it when it
// can and saves the changes over what the file then holds. A write of the value already shown
// is skipped only when the file holds that value too.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.sqlite3";

    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& dataDir);
    static std::unique_ptr<SettingsStore> inMemory();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    [[nodiscard]] bool getBool(std::string_view key, bool def) const;
    [[nodiscard]] int getInt(std::string_view key, int def) const;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view def) const;
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    // Runs `writes` (calls of the setters above) as one durable transaction: a crash at any
    // moment leaves all of them on disk or none. Nested calls join the outer one.
    void writeTogether(const std::function<void()>& writes);
    [[nodiscard]] bool has(std::string_view key) const;
    void erase(std::string_view key);
    // Erases `key` from memory and from the file, the bytes it took there overwritten (for a
    // value that must not stay on disk, such as a credential an older version kept here). True
    // when memory or the file held it.
    bool purge(std::string_view key);

    // Tries again to save what the disk has refused so far; cheap when nothing waits. True when
    // nothing is left waiting. The frame loop calls it now and then and on going to the
    // background; the destructor makes a last attempt.
    bool retryPending();
    // Whether a change of `key` (a value or an erase) is still waiting for the disk.
    [[nodiscard]] bool isPending(std::string_view key) const { return pending_.holds(key); }
    [[nodiscard]] bool hasPending() const { return !pending_.empty(); }

    // Every stored value, sorted by key.
    [[nodiscard]] std::vector<StoredValue> all() const;
    // False once the store lives in memory only (from the start, or after the database failed).
    // A store waiting to open its file is persistent: its changes go there once it opens.
    [[nodiscard]] bool isPersistent() const {
        return database_ != nullptr || !waitingFile_.empty();
    }
    // The file is there but could not be opened yet (a full disk, a lock held elsewhere); each
    // retryPending() tries again.
    [[nodiscard]] bool isWaitingToOpen() const { return !waitingFile_.empty(); }
    // A saved store is there of which nothing could be read so far: the values on show are not
    // the saved ones, and a new game must not be started over them. Clears once it opens.
    [[nodiscard]] bool savedValuesUnread() const { return savedUnread_; }

private:
    using Value = PendingWrites::Value;
    class Database;

    SettingsStore();
    // The values of a database that may not be written, read from a private copy; `report` is
    // what checkStoreFiles found for it. False when there is no file to read; otherwise the
    // outcome is logged.
    bool loadReadOnly(const std::filesystem::path& file, const StoreFileReport& report,
                      const std::string& why);
    // Reads the values of `file` without writing it: from a private copy, or where no copy
    // can be made (a full disk), from the file itself as last checkpointed. False with
    // `problem` set when neither works; `rejected` gets the keys that failed their check.
    bool readSaved(const std::filesystem::path& file, const StoreFileReport& report,
                   std::vector<std::string>& rejected, std::string& problem);
    // After the file could not be opened for a reason that passes (`reason`): shows what can
    // be read of it and keeps every change until openWaiting() succeeds.
    void waitToOpen(const std::filesystem::path& file, const std::string& reason);
    // Tries to open the file waited for; once open, the changes made meanwhile are laid over
    // what it holds and saved.
    void openWaiting(int lockWaitMs);
    // A file or journal of another user's in this user's folder: its values are read, it is set
    // aside whole and a new file holds them. False when that could not be done (logged).
    bool replaceForeign(const std::filesystem::path& file, const StoreFileReport& report,
                        std::unique_ptr<Database>& database);
    // After the file was found damaged, or rows failed their check, with a journal laid over
    // it: sets the journal aside and reopens when the file reads better without it. True when
    // it did (and logged it); `database` is then empty if the file could not be reopened.
    bool settleJournal(const std::filesystem::path& file, std::unique_ptr<Database>& database,
                       bool damaged, const std::string& reason);
    void write(std::string_view key, Value value);
    // Commits every pending change in one transaction, waiting for a locked file at most
    // `lockWaitMs`; what the disk refuses stays pending.
    void flush(int lockWaitMs);
    // After a failed commit: a damaged file is moved aside and the store goes on in memory;
    // other failures (disk full, locked) are logged once until a commit succeeds again.
    void handleFailure(int code);

    std::map<std::string, Value, std::less<>> values_;
    std::unique_ptr<Database> database_;
    PendingWrites pending_;
    bool failing_ = false;
    // Set while the file could not be opened yet; see isWaitingToOpen().
    std::filesystem::path waitingFile_;
    bool savedUnread_ = false;
    // A purge made while waiting: the file's free space is wiped once it opens.
    bool purgeWaiting_ = false;
    // Inside writeTogether: the writes wait for its end and are committed together.
    bool batching_ = false;
};

}  // namespace engine
