#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// What a look at a database file and its companions ("-wal", "-shm", "-journal") finds
// before any database library opens them. Nothing is followed, nothing waits: a symbolic link
// or a FIFO in the way is only looked at, never opened for writing or read from.
struct StoreFileReport {
    // A companion that can be set aside on its own while the database stays: one that is not a
    // regular file holds no journal, an index ("-shm") is rebuilt from the journal, and a
    // journal left without its database belongs to nothing.
    struct Stray {
        std::string suffix;
        std::string why;
    };

    bool exists = false;
    // The file is there and holds nothing: whatever it held is gone.
    bool empty = false;
    // Set: the file cannot be this store's database as it stands (not a regular file, a header
    // no version of the game writes, a cut-off length). It is damage.
    std::string damage;
    // Set: the file cannot be read at all (permissions). Not damage: it is left alone.
    std::string unreadable;
    // Set: the file can be read but this process may not change it or its folder (another
    // user's file, read-only permissions, a file system mounted read-only). Not damage.
    std::string unwritable;
    // Set: the file or its journal belongs to another user while the folder is this user's.
    // Not damage, and not to be kept as it is either: the folder's owner may set it aside and
    // go on in a file of their own. (Permissions alone do not tell: root may write it.)
    std::string foreignOwner;
    // Set: the "-wal" belongs to another database (another page size, another database's
    // header page), so what it holds must not be laid over this one.
    std::string foreignJournal;
    // Set: the "-wal" is this database's but damaged inside; the changes before the damage
    // still count.
    std::string journalDamage;
    std::vector<Stray> strays;
};

StoreFileReport checkStoreFiles(const std::filesystem::path& file);

// Whether this process may change `path`: permission for its effective user and a file
// system mounted read-write. `why` says what stands in the way.
bool mayWrite(const std::filesystem::path& path, std::string& why);

}  // namespace engine
