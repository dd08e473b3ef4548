#include "engine/store/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/MoveAside.h"
#include "engine/store/ReadOnlySnapshot.h"
#include "engine/store/RowChecksum.h"
#include "engine/store/StoreFileCheck.h"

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
// The launch may wait a little for another process to finish a write.
constexpr int kOpenLockWaitMs = 2000;

class SettingsStore::Database {
public:
    // `unwritable`: the file may be read but not written; it is intact as far as is known.
    enum class Outcome { ok, damaged, unwritable, failed };
    // `live`: the store's own file, made or brought up to date. `snapshot`: a private copy
    // of a file that may not be written, only read. `untouched`: the file itself, read as
    // last checkpointed with nothing written, not even its journal's index.
    enum class Mode { live, snapshot, untouched };

    ~Database() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(remove_);
        sqlite3_close_v2(db_);
    }

    // Opens (or creates) the file, checks all of it and loads every value into `values`,
    // waiting at most `lockWaitMs` for a lock held elsewhere.
    Outcome open(const std::filesystem::path& file, Mode mode,
                 std::map<std::string, Value, std::less<>>& values, std::string& reason,
                 int lockWaitMs = kOpenLockWaitMs);
    // Keys whose saved value failed its check at open; they read as their defaults.
    [[nodiscard]] const std::vector<std::string>& rejectedKeys() const { return rejected_; }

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
    // Whether the file holds exactly `value` for `key` (false when it cannot tell).
    [[nodiscard]] bool holdsValue(std::string_view key, const Value& value);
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
    // Closes the connection leaving its journal as it is, for it to be set aside.
    void closeWithoutCheckpoint() {
        if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }

private:
    // Runs a statement that returns at most one text column; `result` gets its first row.
    int exec(const char* sql, std::string* result = nullptr);
    int fail(int code);
    Outcome classify(int code, std::string& reason, const char* doing);
    // `version` is 0 for a new file whose table is still to be made.
    Outcome checkSchema(int& version, std::string& reason);
    Outcome create(std::string& reason);
    Outcome load(int version, std::map<std::string, Value, std::less<>>& values,
                 std::string& reason);
    // Rewrites a table of the first version with a check value in every row, keys and
    // values as they were.
    Outcome migrate(std::string& reason);
    // Ends the transaction of create or migrate: marks the file as this store's at the current
    // schema version and commits, or rolls all of it back.
    Outcome stampAndCommit(int rc, std::string& reason, const char* doing);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string error_;
    std::filesystem::path file_;
    std::uint32_t storeId_ = 0;
    std::vector<std::string> rejected_;
    bool checked_ = false;  // the whole file and its schema have passed
};

namespace {

// 1: key, type, value. 2: a check value in each row and the store's id in the header.
constexpr int kSchemaVersion = 2;
constexpr const char* kTableV1 =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL, "
    "checksum INTEGER NOT NULL) WITHOUT ROWID";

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

std::int64_t checksumOf(std::uint32_t storeId, std::string_view key, std::string_view type,
                        sqlite3_value* value) {
    char buffer[8];
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            return rowChecksum(storeId, key, type, 'i',
                               integerBytes(sqlite3_value_int64(value), buffer));
        case SQLITE_FLOAT: {
            const double number = sqlite3_value_double(value);
            std::int64_t bits = 0;
            std::memcpy(&bits, &number, sizeof bits);
            return rowChecksum(storeId, key, type, 'r', integerBytes(bits, buffer));
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            return rowChecksum(storeId, key, type, 't',
                               {text, static_cast<std::size_t>(sqlite3_value_bytes(value))});
        }
        default: {
            const auto* blob = static_cast<const char*>(sqlite3_value_blob(value));
            return rowChecksum(storeId, key, type, 'b',
                               {blob, static_cast<std::size_t>(sqlite3_value_bytes(value))});
        }
    }
}

// The same check value as `checksumOf` gives the row once it is stored.
std::int64_t checksumOfValue(std::uint32_t storeId, std::string_view key,
                             const PendingWrites::Value& value) {
    char buffer[8];
    if (const bool* b = std::get_if<bool>(&value))
        return rowChecksum(storeId, key, typeName(SettingType::boolean), 'i',
                           integerBytes(*b ? 1 : 0, buffer));
    if (const std::int32_t* i = std::get_if<std::int32_t>(&value))
        return rowChecksum(storeId, key, typeName(SettingType::integer), 'i',
                           integerBytes(*i, buffer));
    return rowChecksum(storeId, key, typeName(SettingType::string), 't',
                       std::get<std::string>(value));
}

std::uint32_t newStoreId() {
    std::random_device random;
    std::uint32_t id = 0;
    while (id == 0 || id > INT32_MAX)
        id = random();
    return id;
}

// A URI that opens `file` read-only and immutable: no lock, no journal, no index is made or
// written, so it reads on a full disk; what a journal holds is not seen.
std::string untouchedUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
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
    // The file has passed the look before opening, so a refusal to write it is a matter of
    // permissions (not damage: the progress in it is shown), and a locked file, a full disk or
    // an I/O error are no reason to set the player's progress aside either. What the library
    // finds wrong in the contents is damage.
    if (isDamage(code) || primary == SQLITE_FORMAT) return Outcome::damaged;
    // While the file is being checked, an error of the library's own is the file's doing too
    // (a schema it cannot read, a value where none can be); once it has passed, it is not.
    if (!checked_ &&
        (primary == SQLITE_ERROR || primary == SQLITE_MISMATCH || primary == SQLITE_CONSTRAINT))
        return Outcome::damaged;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH ||
        primary == SQLITE_CANTOPEN)
        return Outcome::unwritable;
    return Outcome::failed;
}

SettingsStore::Database::Outcome SettingsStore::Database::open(
    const std::filesystem::path& file, Mode mode, std::map<std::string, Value, std::less<>>& values,
    std::string& reason, int lockWaitMs) {
    file_ = file;
    int rc = mode == Mode::untouched
                 ? sqlite3_open_v2(untouchedUri(file).c_str(), &db_,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                                   nullptr)
                 : sqlite3_open_v2(
                       file.c_str(), &db_,
                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return classify(fail(rc), reason, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, lockWaitMs);
    // Until the file has passed, closing must not fold its journal into it: a journal found
    // wanting is set aside with the file as it was.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A private copy needs no index shared with other connections: kept in memory, it takes no
    // room on a full disk.
    if (mode == Mode::snapshot && (rc = exec("PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK)
        return classify(rc, reason, "open");
    if (mode != Mode::untouched && sqlite3_db_readonly(db_, "main") == 1) {
        error_ = "the file is read-only";
        return classify(SQLITE_READONLY, reason, "open");
    }

    // Look before changing anything: a file that is not ours is moved aside as it was found.
    // The whole check, not the quick one: the store is a few KB, and the quick check passes
    // files whose tables and indexes disagree.
    std::string check;
    if ((rc = exec("PRAGMA integrity_check", &check)) != SQLITE_OK)
        return classify(rc, reason, "integrity check");
    if (check != "ok") {
        reason = "integrity check: " + check;
        return Outcome::damaged;
    }
    int version = 0;
    if (Outcome outcome = checkSchema(version, reason); outcome != Outcome::ok) return outcome;
    checked_ = true;
    if (mode == Mode::live && version == 0) {
        // Into the file's own header before the journal takes over: that is where a journal
        // from elsewhere is told by.
        storeId_ = newStoreId();
        const std::string setId = "PRAGMA application_id = " + std::to_string(storeId_);
        if ((rc = exec(setId.c_str())) != SQLITE_OK) return classify(rc, reason, "create");
    }
    if (mode == Mode::live) {
        if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK)
            return classify(rc, reason, "journal mode");
        if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK)
            return classify(rc, reason, "synchronous");
    }
    if (version == 0) {
        if (mode != Mode::live) return Outcome::ok;  // an empty file: nothing saved
        if (Outcome outcome = create(reason); outcome != Outcome::ok) return outcome;
        version = kSchemaVersion;
    }
    if (Outcome outcome = load(version, values, reason); outcome != Outcome::ok) return outcome;
    if (version == 1 && mode == Mode::live) {
        if (Outcome outcome = migrate(reason); outcome != Outcome::ok) return outcome;
    }
    if (mode != Mode::live) return Outcome::ok;

    rc = sqlite3_prepare_v3(
        db_, "INSERT OR REPLACE INTO settings(key, type, value, checksum) VALUES(?1, ?2, ?3, ?4)",
        -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1,
                                SQLITE_PREPARE_PERSISTENT, &remove_, nullptr);
    if (rc != SQLITE_OK) return classify(fail(rc), reason, "prepare");
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Outcome::ok;
}

SettingsStore::Database::Outcome SettingsStore::Database::checkSchema(int& version,
                                                                      std::string& reason) {
    std::string versionText, idText;
    int rc = exec("PRAGMA user_version", &versionText);
    if (rc == SQLITE_OK) rc = exec("PRAGMA application_id", &idText);
    if (rc != SQLITE_OK) return classify(rc, reason, "schema");
    // Every object of the schema, exactly: a view, a trigger, an index or another table has no
    // place in this store, and a table made differently would refuse its writes.
    std::vector<std::string> objects;
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db_,
                            "SELECT type || ' ' || name || ' ' || tbl_name || ': ' || "
                            "ifnull(sql, '') FROM sqlite_schema ORDER BY name",
                            -1, &statement, nullptr);
    if (rc != SQLITE_OK) return classify(fail(rc), reason, "schema");
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        objects.emplace_back(columnText(statement, 0));
    if (rc != SQLITE_DONE) fail(rc);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return classify(rc, reason, "schema");

    storeId_ = static_cast<std::uint32_t>(std::stoll(idText));
    version = std::stoi(versionText);
    if (objects.empty() && version == 0) return Outcome::ok;
    const char* expected = version == 1 ? kTableV1 : version == kSchemaVersion ? kTable : nullptr;
    const bool matches = expected && objects.size() == 1 &&
                         objects[0] == std::string("table settings settings: ") + expected &&
                         (version == 1 || storeId_ != 0);
    if (!matches) {
        reason = "unexpected contents (version " + versionText + ", " +
                 std::to_string(objects.size()) + " objects" +
                 (objects.empty() ? std::string() : ", first '" + objects[0] + "'") + ")";
        return Outcome::damaged;
    }
    return Outcome::ok;
}

SettingsStore::Database::Outcome SettingsStore::Database::create(std::string& reason) {
    int rc = exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = exec(kTable);
    return stampAndCommit(rc, reason, "create");
}

SettingsStore::Database::Outcome SettingsStore::Database::stampAndCommit(int rc,
                                                                         std::string& reason,
                                                                         const char* doing) {
    const std::string setId = "PRAGMA application_id = " + std::to_string(storeId_);
    if (rc == SQLITE_OK) rc = exec(setId.c_str());
    if (rc == SQLITE_OK)
        rc = exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    if (rc == SQLITE_OK) rc = exec("COMMIT");
    if (rc != SQLITE_OK) {
        exec("ROLLBACK");
        return classify(rc, reason, doing);
    }
    return Outcome::ok;
}

SettingsStore::Database::Outcome SettingsStore::Database::load(
    int version, std::map<std::string, Value, std::less<>>& values, std::string& reason) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_,
                                version == 1 ? "SELECT key, type, value FROM settings"
                                             : "SELECT key, type, value, checksum FROM settings",
                                -1, &statement, nullptr);
    if (rc != SQLITE_OK) return classify(fail(rc), reason, "load");
    int malformed = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const std::string key(columnText(statement, 0));
        const std::string type(columnText(statement, 1));
        // A row that fails its check is dropped: it reads as its default until the game
        // writes it again. A second copy of each row would double every write and sit on the
        // same page as the first, so the damage that spoils one (a bad sector, a torn page, a
        // stray write) mostly spoils both; the file is otherwise whole, or the checks above
        // would have set it aside.
        if (version != 1 &&
            sqlite3_column_int64(statement, 3) !=
                checksumOf(storeId_, key, type, sqlite3_column_value(statement, 2))) {
            rejected_.push_back(key);
            continue;
        }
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

SettingsStore::Database::Outcome SettingsStore::Database::migrate(std::string& reason) {
    // Every row as stored, the ones this game does not read included.
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &rows, nullptr);
    if (rc != SQLITE_OK) return classify(fail(rc), reason, "migrate");
    struct Row {
        std::string key, type;
        sqlite3_value* value;
    };
    std::vector<Row> copied;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW)
        copied.push_back({std::string(columnText(rows, 0)), std::string(columnText(rows, 1)),
                          sqlite3_value_dup(sqlite3_column_value(rows, 2))});
    if (rc != SQLITE_DONE) fail(rc);
    sqlite3_finalize(rows);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;

    storeId_ = newStoreId();
    sqlite3_stmt* insert = nullptr;
    if (rc == SQLITE_OK) rc = exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = exec("DROP TABLE settings");
    if (rc == SQLITE_OK) rc = exec(kTable);
    if (rc == SQLITE_OK &&
        (rc = sqlite3_prepare_v2(db_, "INSERT INTO settings VALUES(?1, ?2, ?3, ?4)", -1, &insert,
                                 nullptr)) != SQLITE_OK)
        fail(rc);
    for (const Row& row : copied) {
        if (rc != SQLITE_OK || !row.value) break;
        sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, row.type.data(), static_cast<int>(row.type.size()),
                          SQLITE_STATIC);
        sqlite3_bind_value(insert, 3, row.value);
        sqlite3_bind_int64(insert, 4, checksumOf(storeId_, row.key, row.type, row.value));
        rc = sqlite3_step(insert);
        rc = rc == SQLITE_DONE ? SQLITE_OK : fail(rc);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    for (const Row& row : copied)
        sqlite3_value_free(row.value);
    if (const Outcome stamped = stampAndCommit(rc, reason, "migrate"); stamped != Outcome::ok)
        return stamped;
    // The id goes into the file's own header now, where a journal from elsewhere is told by.
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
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
    sqlite3_bind_int64(upsert_, 4, checksumOfValue(storeId_, key, value));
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

bool SettingsStore::Database::holdsValue(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT type, value FROM settings WHERE key = ?1", -1, &statement,
                           nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool same = false;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const std::string_view type = columnText(statement, 0);
        const int storage = sqlite3_column_type(statement, 1);
        if (const bool* b = std::get_if<bool>(&value))
            same = type == typeName(SettingType::boolean) && storage == SQLITE_INTEGER &&
                   sqlite3_column_int64(statement, 1) == (*b ? 1 : 0);
        else if (const std::int32_t* i = std::get_if<std::int32_t>(&value))
            same = type == typeName(SettingType::integer) && storage == SQLITE_INTEGER &&
                   sqlite3_column_int64(statement, 1) == *i;
        else
            same = type == typeName(SettingType::string) && storage == SQLITE_TEXT &&
                   columnText(statement, 1) == std::get<std::string>(value);
    }
    sqlite3_finalize(statement);
    return same;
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
    openWaiting(kCloseLockWaitMs);
    flush(kCloseLockWaitMs);
    if (database_ && !pending_.empty())
        YK_LOG_ERROR("settings: closing with %s not saved (%s)", pending_.describe().c_str(),
                     database_->lastError().c_str());
    else if (!waitingFile_.empty() && !pending_.empty())
        YK_LOG_ERROR("settings: closing with %s not saved (%s never opened)",
                     pending_.describe().c_str(), waitingFile_.c_str());
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

namespace {

bool holdsSomething(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys)
        text += (text.empty() ? "" : ", ") + key;
    return text;
}

// Sets a database's write-ahead log and its index aside, each under a name of its own. The
// path the log went to, or nothing with `error` set.
std::optional<std::filesystem::path> setJournalAside(const std::filesystem::path& file,
                                                     std::string& error) {
    const auto journal = moveAside(file.string() + "-wal", {}, error);
    if (!journal) return journal;
    const std::filesystem::path index = file.string() + "-shm";
    struct stat info {};
    if (::lstat(index.c_str(), &info) == 0 && !moveAside(index, {}, error)) return std::nullopt;
    return journal;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& dataDir) {
    auto store = inMemory();
    const std::filesystem::path file = dataDir / kFileName;
    if (std::string error; !prepareDataDirectory(dataDir, error)) {
        // A folder that may not be written can still hold the player's progress.
        if (!dataDir.empty() && store->loadReadOnly(file, checkStoreFiles(file), error))
            return store;
        YK_LOG_WARN(
            "settings: the data directory cannot be used (%s); settings are kept in "
            "memory only",
            error.c_str());
        return store;
    }

    const StoreFileReport report = checkStoreFiles(file);
    // Nothing is moved or written for a file that may not be written: it is no damage.
    if (!report.unreadable.empty()) {
        YK_LOG_ERROR(
            "settings: %s cannot be read (%s); it is left as it is and settings are kept in "
            "memory only",
            file.c_str(), report.unreadable.c_str());
        return store;
    }
    if (report.damage.empty() && !report.foreignOwner.empty()) {
        std::unique_ptr<Database> fresh;
        if (store->replaceForeign(file, report, fresh)) {
            store->database_ = std::move(fresh);
            store->flush(kCloseLockWaitMs);
            return store;
        }
        store->loadReadOnly(file, report, report.foreignOwner);
        return store;
    }
    if (report.damage.empty() && !report.unwritable.empty()) {
        store->loadReadOnly(file, report, report.unwritable);
        return store;
    }
    for (const StoreFileReport::Stray& stray : report.strays) {
        const std::filesystem::path companion = file.string() + stray.suffix;
        std::string error;
        if (const auto aside = moveAside(companion, {}, error)) {
            YK_LOG_WARN("settings: %s was in the way (%s); moved aside to %s", companion.c_str(),
                        stray.why.c_str(), aside->c_str());
            continue;
        }
        YK_LOG_ERROR(
            "settings: %s is in the way (%s) and could not be moved aside (%s); settings are "
            "kept in memory only",
            companion.c_str(), stray.why.c_str(), error.c_str());
        return store;
    }
    if (!report.foreignJournal.empty()) {
        std::string error;
        const auto aside = setJournalAside(file, error);
        if (!aside) {
            YK_LOG_ERROR(
                "settings: the journal of %s is another database's (%s) and could not be moved "
                "aside (%s); settings are kept in memory only",
                file.c_str(), report.foreignJournal.c_str(), error.c_str());
            return store;
        }
        YK_LOG_ERROR(
            "settings: the journal of %s is another database's (%s); moved aside to %s, the "
            "values are read as last saved without it",
            file.c_str(), report.foreignJournal.c_str(), aside->c_str());
    }
    if (report.empty)
        YK_LOG_WARN("settings: %s is empty; starting with no saved values", file.c_str());
    if (!report.journalDamage.empty())
        YK_LOG_ERROR(
            "settings: the journal of %s is damaged (%s); the values are read as saved "
            "before the damage",
            file.c_str(), report.journalDamage.c_str());

    std::string reason;
    auto database = std::make_unique<Database>();
    Database::Outcome outcome = Database::Outcome::damaged;
    if (!report.damage.empty()) {
        reason = report.damage;
    } else {
        const bool journalHeld = holdsSomething(file.string() + "-wal");
        outcome = database->open(file, Database::Mode::live, store->values_, reason);
        const bool wanting =
            outcome == Database::Outcome::damaged ||
            (outcome == Database::Outcome::ok && !database->rejectedKeys().empty());
        if (journalHeld && wanting &&
            store->settleJournal(file, database, outcome == Database::Outcome::damaged, reason)) {
            if (!database) return store;
            outcome = Database::Outcome::ok;
        }
    }
    if (outcome == Database::Outcome::unwritable) {
        database.reset();
        store->values_.clear();
        // Looked at afresh: the attempt to open came after the first look.
        store->loadReadOnly(file, checkStoreFiles(file), reason);
        return store;
    }
    if (outcome == Database::Outcome::damaged) {
        database.reset();
        store->values_.clear();
        std::string error;
        const auto aside = moveAside(file, {"-wal", "-shm", "-journal"}, error);
        if (!aside) {
            YK_LOG_ERROR(
                "settings: %s is unusable (%s) and could not be moved aside (%s); "
                "settings are kept in memory only",
                file.c_str(), reason.c_str(), error.c_str());
            return store;
        }
        database = std::make_unique<Database>();
        std::string again;
        outcome = database->open(file, Database::Mode::live, store->values_, again);
        if (outcome == Database::Outcome::ok || outcome == Database::Outcome::failed) {
            YK_LOG_ERROR(
                "settings: %s was unusable (%s); moved aside to %s, starting with no "
                "saved values",
                file.c_str(), reason.c_str(), aside->c_str());
            if (outcome == Database::Outcome::failed) {
                store->waitToOpen(file, again);
                return store;
            }
            store->database_ = std::move(database);
            return store;
        }
        reason += "; then " + again;
    }
    // A full disk, a lock held elsewhere or an I/O error: the file is no less the player's.
    if (outcome == Database::Outcome::failed) {
        store->waitToOpen(file, reason);
        return store;
    }
    if (outcome != Database::Outcome::ok) {
        store->values_.clear();
        YK_LOG_ERROR("settings: %s cannot be used (%s); settings are kept in memory only",
                     file.c_str(), reason.c_str());
        return store;
    }
    if (!database->rejectedKeys().empty())
        YK_LOG_ERROR(
            "settings: %zu saved values in %s failed their check and read as their "
            "defaults (%s)",
            database->rejectedKeys().size(), file.c_str(),
            joined(database->rejectedKeys()).c_str());
    store->database_ = std::move(database);
    return store;
}

bool SettingsStore::settleJournal(const std::filesystem::path& file,
                                  std::unique_ptr<Database>& database, bool damaged,
                                  const std::string& reason) {
    // The file found wanting with a journal laid over it: the journal may be another store's
    // (whose pages do not fit this file, or whose rows carry another id). The file as last
    // checkpointed, read from a copy, tells: if it fares better, the journal goes aside and
    // the file is read without it.
    const std::size_t rejects = damaged ? SIZE_MAX : database->rejectedKeys().size();
    {
        ReadOnlySnapshot snapshot(file, {});
        Database checkpointed;
        std::map<std::string, Value, std::less<>> values;
        std::string ignored;
        if (snapshot.file().empty() ||
            checkpointed.open(snapshot.file(), Database::Mode::snapshot, values, ignored) !=
                Database::Outcome::ok ||
            checkpointed.rejectedKeys().size() >= rejects)
            return false;
    }
    const std::string wanting =
        damaged ? reason : std::to_string(rejects) + " saved values failed their check";
    database->closeWithoutCheckpoint();
    database.reset();
    values_.clear();
    std::string error;
    const auto aside = setJournalAside(file, error);
    if (!aside) {
        YK_LOG_ERROR(
            "settings: %s is wanting with its journal (%s), which could not be moved aside "
            "(%s); settings are kept in memory only",
            file.c_str(), wanting.c_str(), error.c_str());
        return true;
    }
    YK_LOG_ERROR(
        "settings: %s is wanting with its journal (%s) and whole without it; the journal is "
        "another store's or damaged, moved aside to %s, and the values are read as last saved "
        "without it",
        file.c_str(), wanting.c_str(), aside->c_str());
    database = std::make_unique<Database>();
    std::string again;
    if (database->open(file, Database::Mode::live, values_, again) != Database::Outcome::ok) {
        YK_LOG_ERROR("settings: %s cannot be used (%s); settings are kept in memory only",
                     file.c_str(), again.c_str());
        database.reset();
        values_.clear();
    }
    return true;
}

bool SettingsStore::readSaved(const std::filesystem::path& file, const StoreFileReport& report,
                              std::vector<std::string>& rejected, std::string& problem) {
    bool journalUsable = report.foreignJournal.empty();
    for (const auto& stray : report.strays)
        journalUsable &= stray.suffix != "-wal";
    {
        // The library replays a journal into the copy that it could not replay in place.
        const ReadOnlySnapshot snapshot = journalUsable
                                              ? ReadOnlySnapshot(file, {"-wal", "-journal"})
                                              : ReadOnlySnapshot(file, {"-journal"});
        if (!snapshot.file().empty()) {
            Database database;
            std::string reason;
            const Database::Outcome outcome =
                database.open(snapshot.file(), Database::Mode::snapshot, values_, reason);
            if (outcome == Database::Outcome::ok) {
                rejected = database.rejectedKeys();
                return true;
            }
            values_.clear();
            problem = "it is unusable: " + reason;
            if (outcome == Database::Outcome::damaged) return false;
            // The copy could not be opened (no room for its index on a full disk).
            problem = "its copy cannot be opened: " + reason;
        } else {
            problem = snapshot.error();
        }
    }
    // No room for a copy: the file itself, as last checkpointed.
    Database database;
    std::string reason;
    if (database.open(file, Database::Mode::untouched, values_, reason) == Database::Outcome::ok) {
        rejected = database.rejectedKeys();
        if (holdsSomething(file.string() + "-wal"))
            rejected.emplace_back("(the changes since its last checkpoint)");
        return true;
    }
    values_.clear();
    problem = "it cannot be read (" + problem + "; " + reason + ")";
    return false;
}

bool SettingsStore::loadReadOnly(const std::filesystem::path& file, const StoreFileReport& report,
                                 const std::string& why) {
    if (!report.exists) return false;
    std::string problem = !report.unreadable.empty() ? "it cannot be read: " + report.unreadable
                          : !report.damage.empty()   ? "it is unusable: " + report.damage
                                                     : std::string();
    std::vector<std::string> rejected;
    if (problem.empty() && readSaved(file, report, rejected, problem)) {
        YK_LOG_WARN(
            "settings: %s cannot be written (%s); the saved values are shown and "
            "changes are kept in memory only%s%s",
            file.c_str(), why.c_str(),
            rejected.empty() ? "" : "; these failed their check: ", joined(rejected).c_str());
        return true;
    }
    YK_LOG_ERROR("settings: %s cannot be written (%s) and %s; settings are kept in memory only",
                 file.c_str(), why.c_str(), problem.c_str());
    return true;
}

void SettingsStore::waitToOpen(const std::filesystem::path& file, const std::string& reason) {
    waitingFile_ = file;
    values_.clear();
    const StoreFileReport report = checkStoreFiles(file);
    if (!report.exists || report.empty) {
        YK_LOG_WARN(
            "settings: %s cannot be opened now (%s); there are no saved values, and changes "
            "are kept in memory and saved once it opens",
            file.c_str(), reason.c_str());
        return;
    }
    std::vector<std::string> rejected;
    std::string problem;
    if (report.unreadable.empty() && readSaved(file, report, rejected, problem)) {
        YK_LOG_WARN(
            "settings: %s cannot be opened now (%s); the saved values are shown, and changes "
            "are kept in memory and saved once it opens%s%s",
            file.c_str(), reason.c_str(),
            rejected.empty() ? "" : "; not read: ", joined(rejected).c_str());
        return;
    }
    if (!report.unreadable.empty()) problem = report.unreadable;
    savedUnread_ = true;
    YK_LOG_ERROR(
        "settings: %s cannot be opened now (%s) and cannot be read (%s); no saved value is "
        "shown, and it is tried again",
        file.c_str(), reason.c_str(), problem.c_str());
}

void SettingsStore::openWaiting(int lockWaitMs) {
    if (waitingFile_.empty() || batching_) return;
    auto database = std::make_unique<Database>();
    std::map<std::string, Value, std::less<>> onDisk;
    std::string reason;
    const Database::Outcome outcome =
        database->open(waitingFile_, Database::Mode::live, onDisk, reason, lockWaitMs);
    if (outcome == Database::Outcome::failed) return;  // not yet; said once already
    const std::filesystem::path file = std::move(waitingFile_);
    waitingFile_.clear();
    savedUnread_ = false;
    if (outcome == Database::Outcome::unwritable) {
        pending_.clear();
        YK_LOG_ERROR(
            "settings: %s opens now but cannot be written (%s); changes are kept in memory only",
            file.c_str(), reason.c_str());
        return;
    }
    if (outcome == Database::Outcome::damaged) {
        database.reset();
        std::string error;
        const auto aside = moveAside(file, {"-wal", "-shm", "-journal"}, error);
        std::string again;
        if (aside) database = std::make_unique<Database>();
        if (!aside || database->open(file, Database::Mode::live, onDisk, again, lockWaitMs) !=
                          Database::Outcome::ok) {
            pending_.clear();
            YK_LOG_ERROR(
                "settings: %s opens now but is unusable (%s) and no new store could be made "
                "(%s); settings are kept in memory only",
                file.c_str(), reason.c_str(), aside ? again.c_str() : error.c_str());
            return;
        }
        // Everything on show goes into the new file.
        for (const auto& [key, value] : values_)
            pending_.set(key, value);
        YK_LOG_ERROR(
            "settings: %s opens now but is unusable (%s); moved aside to %s, and a new store "
            "holds the values on show",
            file.c_str(), reason.c_str(), aside->c_str());
    } else {
        // What the file holds now, with the changes made meanwhile laid over it.
        for (const auto& [key, change] : pending_) {
            if (change)
                onDisk[key] = *change;
            else
                onDisk.erase(key);
        }
        values_ = std::move(onDisk);
        YK_LOG_INFO("settings: %s is open now; the changes made meanwhile (%s) are saved to it",
                    file.c_str(), pending_.empty() ? "none" : pending_.describe().c_str());
    }
    database_ = std::move(database);
    if (purgeWaiting_) database_->overwriteDeleted(true);
    flush(lockWaitMs);
    if (purgeWaiting_ && database_) {
        database_->overwriteDeleted(false);
        if (pending_.empty()) database_->compact();
    }
    purgeWaiting_ = false;
}

bool SettingsStore::replaceForeign(const std::filesystem::path& file, const StoreFileReport& report,
                                   std::unique_ptr<Database>& database) {
    std::vector<std::string> rejected;
    std::string problem;
    if (!readSaved(file, report, rejected, problem)) return false;
    std::string error;
    const auto aside = moveAside(file, {"-wal", "-shm", "-journal"}, error, "foreign");
    database = std::make_unique<Database>();
    std::map<std::string, Value, std::less<>> none;
    std::string reason;
    if (!aside ||
        database->open(file, Database::Mode::live, none, reason) != Database::Outcome::ok) {
        database.reset();
        values_.clear();
        YK_LOG_ERROR("settings: %s; it could not be replaced by a file of this user's (%s)",
                     report.foreignOwner.c_str(), aside ? reason.c_str() : error.c_str());
        return false;
    }
    for (const auto& [key, value] : values_)
        pending_.set(key, value);
    YK_LOG_WARN(
        "settings: %s; it is set aside as %s, kept as it was, and a new file of this user's "
        "holds the values on show%s%s",
        report.foreignOwner.c_str(), aside->c_str(),
        rejected.empty() ? "" : "; these failed their check: ", joined(rejected).c_str());
    return true;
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
    // The file, not only memory, is asked: something else may have changed it since.
    if (it != values_.end() && it->second == value && !pending_.holds(key) &&
        (!database_ || database_->holdsValue(key, value)))
        return;
    if (it == values_.end())
        it = values_.emplace(std::string(key), value).first;
    else
        it->second = value;
    if (!database_ && waitingFile_.empty()) return;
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
    if (!database_ && waitingFile_.empty()) return;
    pending_.erase(key);
    if (!batching_) flush(kWriteLockWaitMs);
}

bool SettingsStore::purge(std::string_view key) {
    bool found = false;
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        found = true;
    }
    if (!database_ && !waitingFile_.empty()) {
        // The file may hold it though nothing of it could be read: erased once it opens.
        pending_.erase(key);
        purgeWaiting_ = true;
        return found;
    }
    // Only a key missing from memory (a row that failed its check) needs a look at the file.
    if (!database_ || !(found || database_->holds(key))) return found;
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
    if (!batching_) {
        openWaiting(kWriteLockWaitMs);
        flush(kWriteLockWaitMs);
    }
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
        if (const auto aside = moveAside(file, {"-wal", "-shm", "-journal"}, moveError))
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
