/*
 * Stands between SQLite and the platform's file layer, passing calls on to the real one and
 * refusing those the injected fault covers. The constructor registers it as SQLite's default VFS,
 * so a database opened afterwards without naming another goes through xOpen, which gives each file
 * the method table here. Fault, text and count sit in one shared State, so inject also acts on
 * files that are already open. Databases opened through it must be closed before the object is
 * destroyed, because their methods still read that State.
 */
#include "tests/support/FaultyDisk.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace yomika::test {
namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    // SQLite keeps a pointer to this struct while it is registered, so it has to stay at one
    // address until it is unregistered.
    sqlite3_vfs vfs{};
    FaultyDisk::Fault fault = FaultyDisk::Fault::none;
    std::string text;
    int refused = 0;
};
State* state = nullptr;

// Each file of ours is the real layer's file, placed right behind it.
struct File {
    // Must stay the first member: SQLite hands over a sqlite3_file*, and the casts to File rely on
    // both having the same address.
    sqlite3_file base;
    sqlite3_file* real;
    // Regions of the journal's index mapped so far: they are on disk already, while a new
    // one needs room that a full disk does not have.
    int indexRegions;
};
sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

// Decides whether a write is refused and counts it if so. The text is looked for within a single
// write's bytes, so a text split over two writes is not found.
bool refuseWrite(const void* data, int size) {
    using Fault = FaultyDisk::Fault;
    bool refuse = state->fault == Fault::writeFails || state->fault == Fault::diskFull ||
                  state->fault == Fault::deadDisk;
    if (state->fault == Fault::oneWriteOfText && !state->text.empty()) {
        const std::string_view bytes(static_cast<const char*>(data), static_cast<size_t>(size));
        refuse = bytes.find(state->text) != std::string_view::npos;
        // Disarms the fault, so a retry of the same write gets through. xWrite then no longer sees
        // a full disk and reports an I/O error.
        if (refuse) state->fault = Fault::none;
    }
    if (refuse) ++state->refused;
    return refuse;
}

int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
    // Only a dead disk refuses reads; with a full disk or failing writes, what is already stored
    // can still be read.
    if (state->fault == FaultyDisk::Fault::deadDisk) {
        ++state->refused;
        return SQLITE_IOERR_READ;
    }
    return real(f)->pMethods->xRead(real(f), data, size, offset);
}
int xWrite(sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
    if (refuseWrite(data, size))
        return state->fault == FaultyDisk::Fault::diskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), data, size, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    // The writes before a refused sync have already been passed to the real file; only the sync
    // itself reports failure.
    if (state->fault == FaultyDisk::Fault::syncFails) {
        ++state->refused;
        return SQLITE_IOERR_FSYNC;
    }
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int lock) {
    return real(f)->pMethods->xLock(real(f), lock);
}
int xUnlock(sqlite3_file* f, int lock) {
    return real(f)->pMethods->xUnlock(real(f), lock);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    File* ours = reinterpret_cast<File*>(f);
    const bool full =
        state->fault == FaultyDisk::Fault::diskFull || state->fault == FaultyDisk::Fault::deadDisk;
    // With indexRegions at 1, a full disk still maps region 0 but refuses to extend to region 1. A
    // call without extend asks for no new room and passes.
    if (full && extend && region >= ours->indexRegions) {
        ++state->refused;
        return SQLITE_IOERR_SHMSIZE;
    }
    const int rc = real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    // The real layer may answer SQLITE_OK with a null pointer when the region does not exist and
    // extend is off; that one is not counted. Mapping a lower region again leaves the count as it
    // is.
    if (rc == SQLITE_OK && *out) ours->indexRegions = std::max(ours->indexRegions, region + 1);
    return rc;
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int size, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, size, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// Version 3 tells SQLite that the shared-memory and fetch entries are there. Each forwards to the
// same entry of the real file, which therefore has to have it.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* ours = reinterpret_cast<File*>(file);
    // The real file's storage begins right after our struct, in the extra bytes that szOsFile asks
    // for.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->indexRegions = 0;
    // The real layer gets its own VFS pointer, not our copy.
    const int rc = state->real->xOpen(state->real, name, ours->real, flags, outFlags);
    // Only a file the real layer opened is closed through us.
    file->pMethods = ours->real->pMethods ? &kMethods : nullptr;
    return rc;
}

}  // namespace

FaultyDisk::FaultyDisk() {
    if (state) std::abort();  // one at a time
    state = new State();
    state->real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real layer's other entries, such as deleting files, so no fault touches
    // those.
    state->vfs = *state->real;
    state->vfs.zName = "yomika-faulty-disk";
    // SQLite allocates this many bytes per file, enough for both structs: a File of 24 and a real
    // file of 120 would make 144.
    state->vfs.szOsFile = static_cast<int>(sizeof(File)) + state->real->szOsFile;
    state->vfs.xOpen = xOpen;
    state->vfs.pNext = nullptr;
    // The 1 makes this the default VFS.
    sqlite3_vfs_register(&state->vfs, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&state->vfs);
    // Makes the real layer the default again before the State is freed.
    sqlite3_vfs_register(state->real, 1);
    delete state;
    state = nullptr;
}

void FaultyDisk::inject(Fault fault, std::string text) {
    state->fault = fault;
    state->text = std::move(text);
    // The count starts over, so refused() tells what was refused since the last inject.
    state->refused = 0;
}

int FaultyDisk::refused() const {
    return state->refused;
}

}  // namespace yomika::test
