#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/MoveAside.h"

namespace engine {

// Durability: the database runs in WAL mode with synchronous=FULL, so the WAL is synced at
// every commit and a write that has returned survives a crash of the process and of the
// machine. With synchronous=NORMAL the WAL is synced only at checkpoints: the database stays
// consistent, but the last writes before a power loss can be rolled back, which is not good
// enough for saved progress written a value at a time. The cost is one fsync per write, and
// the game writes at events, not per frame.
//
// A locked file: writes stay on the main thread and wait for another process's lock only a few
// milliseconds; a refused write stays pending and goes in with the next write, the next retry
// or at close. A writer thread would keep frames smooth too, but a write would then return
// before it is on disk (a kill in between loses a value the game has shown as saved) and every
// read and write would need a lock of its own. The cost of a locked file is a few
// milliseconds per attempt, never a frozen frame; a crash at any moment leaves the file as
// the last commit left it.
constexpr int kWriteLockWaitMs = 5;
// Closing is the last chance for pending writes, and no frame is waiting for it.
constexpr int kCloseLockWaitMs = 2000;

class SettingsStore::Database {
public:
    enum class Outcome { ok, damaged, failed };

    ~Database() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(remove_);
        sqlite3_close_v2(db_);
    }

    // Opens (or creates) the file, checks it and loads every value into `values`.
    Outcome open(const std::filesystem::path& file,
                 std::map<std::string, Value, std::less<>>& values, std::string& reason);

    // SQLITE_DONE, or the failing result code with `lastError()` set.
    int put(std::string_view key, const Value& value);
    int remove(std::string_view key);
    // SQLITE_OK, or the failing result code with `lastError()` set.
    int begin() { return exec("BEGIN IMMEDIATE"); }
    int commit() { return exec("COMMIT"); }
    // Ends a transaction still open after a failure; `lastError()` keeps the failure's text.
    void rollback();
    // Writes every change, one on its own or several in one transaction: SQLITE_OK, or the
    // failing result code with nothing written and `lastError()` set.
    int apply(const PendingWrites& changes);
    // Whether the file holds a row for `key`, whatever its type.
    [[nodiscard]] bool holds(std::string_view key);
    // Deleted rows are overwritten with zeros rather than only unlinked.
    void overwriteDeleted(bool on) {
        exec(on ? "PRAGMA secure_delete=ON" : "PRAGMA secure_delete=OFF");
    }
    // Rewrites the file with its live rows only (no stale bytes in free space) and empties the
    // WAL, where older pages would live on.
    void compact() {
        exec("VACUUM");
        exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    // How long a statement waits for a file that another connection holds locked.
    void waitForLock(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }
    [[nodiscard]] const std::string& lastError() const { return error_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    // Runs a statement that returns at most one text column; `result` gets its first row.
    int exec(const char* sql, std::string* result = nullptr);
    int fail(int code);
    Outcome classify(int code, std::string& reason, const char* doing);
    // `fresh`: the file is new and the table is still to be made.
    Outcome checkSchema(bool& fresh, std::string& reason);
    Outcome load(std::map<std::string, Value, std::less<>>& values, std::string& reason);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string error_;
    std::filesystem::path file_;
};

namespace {

constexpr int kSchemaVersion = 1;

const char* typeName(SettingType type) {
    switch (type) {
        case SettingType::boolean:
            return "bool";
        case SettingType::integer:
            return "int";
        case SettingType::string:
            return "string";
    }
    return "?";
}

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

}  // namespace

int SettingsStore::Database::fail(int code) {
    error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return code;
}

int SettingsStore::Database::exec(const char* sql, std::string* result) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && result) *result = std::string(columnText(statement, 0));
        first = false;
    }
    if (rc != SQLITE_DONE) fail(rc);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SettingsStore::Database::Outcome SettingsStore::Database::classify(int code, std::string& reason,
                                                                   const char* doing) {
    reason = std::string(doing) + ": " + error_;
    const int primary = code & 0xff;
    // The file is there but cannot serve as our database: move it aside. A locked file, a full
    // disk or an I/O error are no reason to set the player's progress aside.
    if (isDamage(code) || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
        primary == SQLITE_READONLY || primary == SQLITE_AUTH)
        return Outcome::damaged;
    return Outcome::failed;
}

SettingsStore::Database::Outcome SettingsStore::Database::open(
    const std::filesystem::path& file, std::map<std::string, Value, std::less<>>& values,
    std::string& reason) {
    file_ = file;
    int rc =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return classify(fail(rc), reason, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error_ = "the file is read-only";
        return classify(SQLITE_READONLY, reason, "open");
    }

    // Look before changing anything: a file that is not ours is moved aside as it was found.
    std::string check;
    if ((rc = exec("PRAGMA quick_check", &check)) != SQLITE_OK)
        return classify(rc, reason, "quick check");
    if (check != "ok") {
        reason = "quick check: " + check;
        return Outcome::damaged;
    }
    bool fresh = false;
    if (Outcome outcome = checkSchema(fresh, reason); outcome != Outcome::ok) return outcome;
    if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK)
        return classify(rc, reason, "journal mode");
    if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK)
        return classify(rc, reason, "synchronous");
    if (fresh) {
        rc = exec("BEGIN IMMEDIATE");
        if (rc == SQLITE_OK)
            rc = exec(
                "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, "
                "type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID");
        if (rc == SQLITE_OK) rc = exec("PRAGMA user_version = 1");
        if (rc == SQLITE_OK) rc = exec("COMMIT");
        if (rc != SQLITE_OK) {
            exec("ROLLBACK");
            return classify(rc, reason, "create");
        }
    }
    if (Outcome outcome = load(values, reason); outcome != Outcome::ok) return outcome;

    rc = sqlite3_prepare_v3(db_,
                            "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1,
                                SQLITE_PREPARE_PERSISTENT, &remove_, nullptr);
    if (rc != SQLITE_OK) return classify(fail(rc), reason, "prepare");
    return Outcome::ok;
}

SettingsStore::Database::Outcome SettingsStore::Database::checkSchema(bool& fresh,
                                                                      std::string& reason) {
    std::string version, tables, columns;
    int rc = exec("PRAGMA user_version", &version);
    if (rc == SQLITE_OK)
        rc = exec("SELECT count(*) FROM sqlite_schema WHERE type = 'table'", &tables);
    if (rc == SQLITE_OK)
        rc = exec(
            "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('settings') "
            "ORDER BY cid)",
            &columns);
    if (rc != SQLITE_OK) return classify(rc, reason, "schema");

    if (tables == "0" && version == "0") {
        fresh = true;
        return Outcome::ok;
    }
    if (version != std::to_string(kSchemaVersion) || columns != "key,type,value") {
        reason = "unexpected contents (version " + version + ", columns '" + columns + "')";
        return Outcome::damaged;
    }
    return Outcome::ok;
}

SettingsStore::Database::Outcome SettingsStore::Database::load(
    std::map<std::string, Value, std::less<>>& values, std::string& reason) {
    sqlite3_stmt* statement = nullptr;
    int rc =
        sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return classify(fail(rc), reason, "load");
    int malformed = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const std::string key(columnText(statement, 0));
        const std::string_view type = columnText(statement, 1);
        const int storage = sqlite3_column_type(statement, 2);
        const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
        if (type == "bool" && storage == SQLITE_INTEGER && (number == 0 || number == 1)) {
            values[key] = number == 1;
        } else if (type == "int" && storage == SQLITE_INTEGER && number >= INT32_MIN &&
                   number <= INT32_MAX) {
            values[key] = static_cast<std::int32_t>(number);
        } else if (type == "string" && storage == SQLITE_TEXT) {
            values[key] = std::string(columnText(statement, 2));
        } else {
            ++malformed;
        }
    }
    if (rc != SQLITE_DONE) fail(rc);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return classify(rc, reason, "load");
    // A value that no version of the game writes reads as its default; the rest is kept.
    if (malformed > 0) YK_LOG_WARN("settings: ignoring %d malformed entries", malformed);
    return Outcome::ok;
}

int SettingsStore::Database::put(std::string_view key, const Value& value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                sqlite3_bind_text(upsert_, 2, typeName(SettingType::boolean), -1, SQLITE_STATIC);
                sqlite3_bind_int64(upsert_, 3, v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                sqlite3_bind_text(upsert_, 2, typeName(SettingType::integer), -1, SQLITE_STATIC);
                sqlite3_bind_int64(upsert_, 3, v);
            } else {
                sqlite3_bind_text(upsert_, 2, typeName(SettingType::string), -1, SQLITE_STATIC);
                sqlite3_bind_text(upsert_, 3, v.data(), static_cast<int>(v.size()),
                                  SQLITE_TRANSIENT);
            }
        },
        value);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE ? rc : fail(rc);
}

int SettingsStore::Database::remove(std::string_view key) {
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    return rc == SQLITE_DONE ? rc : fail(rc);
}

void SettingsStore::Database::rollback() {
    if (sqlite3_get_autocommit(db_)) return;  // SQLite has already rolled it back
    const std::string error = error_;
    exec("ROLLBACK");
    error_ = error;
}

bool SettingsStore::Database::holds(std::string_view key) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM settings WHERE key = ?1", -1, &statement, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

int SettingsStore::Database::apply(const PendingWrites& changes) {
    const bool together = changes.size() > 1;
    int rc = together ? begin() : SQLITE_OK;
    for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
        const auto& [key, change] = *it;
        rc = change ? put(key, *change) : remove(key);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (together && rc == SQLITE_OK) rc = commit();
    if (rc != SQLITE_OK) rollback();
    return rc;
}

// --- SettingsStore ------------------------------------------------------------------------

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    flush(kCloseLockWaitMs);
    if (database_ && !pending_.empty())
        YK_LOG_ERROR("settings: closing with %s not saved (%s)", pending_.describe().c_str(),
                     database_->lastError().c_str());
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& dataDir) {
    auto store = inMemory();
    if (std::string error; !prepareDataDirectory(dataDir, error)) {
        YK_LOG_WARN(
            "settings: the data directory cannot be used (%s); settings are kept in "
            "memory only",
            error.c_str());
        return store;
    }
    const std::filesystem::path file = dataDir / kFileName;
    std::string reason;
    auto database = std::make_unique<Database>();
    Database::Outcome outcome = database->open(file, store->values_, reason);
    if (outcome == Database::Outcome::damaged) {
        database.reset();
        store->values_.clear();
        std::string error;
        const auto aside = moveAside(file, {"-wal", "-shm"}, error);
        if (!aside) {
            YK_LOG_ERROR(
                "settings: %s is unusable (%s) and could not be moved aside (%s); "
                "settings are kept in memory only",
                file.c_str(), reason.c_str(), error.c_str());
            return store;
        }
        database = std::make_unique<Database>();
        std::string again;
        outcome = database->open(file, store->values_, again);
        if (outcome == Database::Outcome::ok) {
            YK_LOG_ERROR(
                "settings: %s was unusable (%s); moved aside to %s, starting with no "
                "saved values",
                file.c_str(), reason.c_str(), aside->c_str());
            store->database_ = std::move(database);
            return store;
        }
        reason += "; then " + again;
    }
    if (outcome != Database::Outcome::ok) {
        store->values_.clear();
        YK_LOG_ERROR("settings: %s cannot be used (%s); settings are kept in memory only",
                     file.c_str(), reason.c_str());
        return store;
    }
    store->database_ = std::move(database);
    return store;
}

bool SettingsStore::getBool(std::string_view key, bool def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const bool* value = std::get_if<bool>(&it->second);
    return value ? *value : def;
}

int SettingsStore::getInt(std::string_view key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::int32_t* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : def;
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

void SettingsStore::setBool(std::string_view key, bool value) {
    write(key, value);
}
void SettingsStore::setInt(std::string_view key, int value) {
    write(key, static_cast<std::int32_t>(value));
}
void SettingsStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

bool SettingsStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::write(std::string_view key, Value value) {
    auto it = values_.find(key);
    // Rewriting the value the file already holds would only cost a sync; a value still
    // waiting for the disk is tried again.
    if (it != values_.end() && it->second == value && !pending_.holds(key)) return;
    if (it == values_.end())
        it = values_.emplace(std::string(key), value).first;
    else
        it->second = value;
    if (!database_) return;
    pending_.set(key, std::move(value));
    if (!batching_) flush(kWriteLockWaitMs);
}

void SettingsStore::writeTogether(const std::function<void()>& writes) {
    if (batching_ || !database_) {
        writes();
        return;
    }
    batching_ = true;
    writes();
    batching_ = false;
    flush(kWriteLockWaitMs);
}

void SettingsStore::erase(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (!database_) return;
    pending_.erase(key);
    if (!batching_) flush(kWriteLockWaitMs);
}

bool SettingsStore::purge(std::string_view key) {
    bool found = false;
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        found = true;
    }
    if (!database_ || !(database_->holds(key) || found)) return found;
    pending_.erase(key);
    if (batching_) return true;  // the erase goes with the others, the bytes stay for now
    database_->overwriteDeleted(true);
    flush(kWriteLockWaitMs);
    if (!database_) return true;
    database_->overwriteDeleted(false);
    if (!pending_.holds(key)) database_->compact();
    return true;
}

bool SettingsStore::retryPending() {
    if (!batching_) flush(kWriteLockWaitMs);
    return pending_.empty();
}

void SettingsStore::flush(int lockWaitMs) {
    if (!database_ || pending_.empty()) return;
    database_->waitForLock(lockWaitMs);
    const int rc = database_->apply(pending_);
    if (rc != SQLITE_OK) {
        handleFailure(rc);
        return;
    }
    pending_.clear();
    if (failing_) YK_LOG_INFO("settings: saving works again; every value is on disk");
    failing_ = false;
}

void SettingsStore::handleFailure(int code) {
    if (isDamage(code)) {
        // The values read so far stay, so the game in progress goes on unchanged; with no file
        // left there is nothing to wait for.
        pending_.clear();
        const std::filesystem::path file = database_->file();
        const std::string error = database_->lastError();
        database_.reset();
        std::string moveError;
        if (const auto aside = moveAside(file, {"-wal", "-shm"}, moveError))
            YK_LOG_ERROR(
                "settings: %s turned out damaged (%s); moved aside to %s, settings are "
                "kept in memory from now on",
                file.c_str(), error.c_str(), aside->c_str());
        else
            YK_LOG_ERROR(
                "settings: %s turned out damaged (%s) and could not be moved aside (%s); "
                "settings are kept in memory from now on",
                file.c_str(), error.c_str(), moveError.c_str());
        return;
    }
    if (!failing_)
        YK_LOG_WARN(
            "settings: could not save %s (%s); kept in memory and saved as soon as the disk "
            "takes it",
            pending_.describe().c_str(), database_->lastError().c_str());
    failing_ = true;
}

std::vector<StoredValue> SettingsStore::all() const {
    std::vector<StoredValue> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        if (const bool* b = std::get_if<bool>(&value))
            result.push_back({key, SettingType::boolean, *b ? "true" : "false"});
        else if (const std::int32_t* i = std::get_if<std::int32_t>(&value))
            result.push_back({key, SettingType::integer, std::to_string(*i)});
        else
            result.push_back({key, SettingType::string, std::get<std::string>(value)});
    }
    return result;
}

}  // namespace engine
