#pragma once

#include <sqlite3.h>

#include <filesystem>

namespace yomika::test {

// Another connection that keeps every other one out of a database file, reads included, for
// as long as it lives (SQLite's exclusive locking mode), as another program holding the
// settings would.
class FileLockedElsewhere {
public:
    explicit FileLockedElsewhere(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                     nullptr, nullptr);
    }
    ~FileLockedElsewhere() { sqlite3_close(db_); }
    FileLockedElsewhere(const FileLockedElsewhere&) = delete;
    FileLockedElsewhere& operator=(const FileLockedElsewhere&) = delete;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace yomika::test
