#include "engine/store/StoreFileCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace engine {
namespace {

constexpr std::size_t kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes
// A journal larger than this is not looked into (the store is a few KB; its journal is reset
// at every checkpoint).
constexpr off_t kLargestJournalRead = 16 << 20;

const char* kindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}

// The page size a database header gives, or 0 when it is none SQLite allows.
std::uint32_t pageSizeOf(const unsigned char* header) {
    const std::uint32_t raw = std::uint32_t{header[16]} << 8 | header[17];
    const std::uint32_t size = raw == 1 ? 65536 : raw;
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0) return 0;
    return size;
}

// Reads a regular file without following a link or waiting on a FIFO; at most `limit` bytes.
// Nothing when it cannot be opened, with errno set.
std::optional<std::string> readRegular(const std::filesystem::path& path, off_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(std::min(info.st_size, limit)), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

// Why these header bytes are none this store writes, or empty when they could be.
std::string headerDamage(const std::string& bytes, off_t fileSize) {
    if (fileSize == 0) return {};  // a new file: SQLite starts it afresh
    if (bytes.size() < kHeaderSize) return "cut off inside its header";
    const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::memcmp(h, kMagic, sizeof kMagic) != 0) return "not a database";
    const std::uint32_t pageSize = pageSizeOf(h);
    if (pageSize == 0) return "a page size no database has";
    // Bytes 18 and 19: 1 for a rollback journal, 2 for write-ahead logging. Anything else
    // makes SQLite open it read-only or not at all.
    if (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2) return "an unknown file format version";
    if (h[20] != 0) return "reserved page space the store never asks for";
    if (h[21] != 64 || h[22] != 32 || h[23] != 32) return "wrong payload fractions";
    const std::uint32_t schemaFormat = bigEndian32(h + 44);
    if (schemaFormat > 4) return "an unsupported schema format";  // 0: no table yet
    // 0 until the first table is made.
    if (bigEndian32(h + 56) > 1) return "a text encoding other than UTF-8";
    if (fileSize % pageSize != 0) return "cut off inside a page";
    return {};
}

// What a write-ahead log holds as SQLite would read it: frames up to the first that fails its
// check, used up to the last commit among them.
struct JournalContents {
    bool readable = false;  // a header SQLite reads; otherwise the log is dropped whole
    std::uint32_t pageSize = 0;
    bool commits = false;
    std::string firstPage;  // the last page 1 committed, if any
    // Set when the log is damaged rather than cut short by a crash, so that changes in it are
    // lost: a header that fails its check, a whole frame failing its check that a later frame
    // of the same log follows or that ends the file (a crash between a frame's two writes
    // leaves a frame without its page), or a frame whose salt is one byte off.
    std::string damage;
};

void checksum(bool bigEndianWords, const unsigned char* data, std::size_t size, std::uint32_t& s0,
              std::uint32_t& s1) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::uint32_t x0, x1;
        if (bigEndianWords) {
            x0 = bigEndian32(data + i);
            x1 = bigEndian32(data + i + 4);
        } else {
            std::memcpy(&x0, data + i, 4);
            std::memcpy(&x1, data + i + 4, 4);
        }
        s0 += x0 + s1;
        s1 += x1 + s0;
    }
}

JournalContents readJournal(const std::string& bytes) {
    constexpr std::size_t kWalHeader = 32, kFrameHeader = 24;
    JournalContents contents;
    if (bytes.size() < kWalHeader) return contents;  // new, or reset and never written
    const auto* w = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::uint32_t magic = bigEndian32(w);
    const bool bigEndianWords = (magic & 1) != 0;
    contents.pageSize = bigEndian32(w + 8);
    std::uint32_t s0 = 0, s1 = 0;
    checksum(bigEndianWords, w, 24, s0, s1);
    if ((magic & 0xfffffffe) != 0x377f0682 || bigEndian32(w + 4) != 3007000 ||
        contents.pageSize < 512 || contents.pageSize > 65536 ||
        (contents.pageSize & (contents.pageSize - 1)) != 0 || s0 != bigEndian32(w + 24) ||
        s1 != bigEndian32(w + 28)) {
        contents.damage = "its header fails its check, so all it holds is dropped";
        return contents;
    }
    contents.readable = true;

    std::string pendingFirstPage;
    const std::size_t frameSize = kFrameHeader + contents.pageSize;
    for (std::size_t at = kWalHeader; at + frameSize <= bytes.size(); at += frameSize) {
        const unsigned char* frame = w + at;
        int saltBytesOff = 0;
        for (int i = 0; i < 8; ++i)
            saltBytesOff += frame[8 + i] != w[16 + i];
        // Frames of an earlier generation of the log: the log ends here.
        if (saltBytesOff != 0) {
            if (saltBytesOff == 1) contents.damage = "a change in it has a damaged frame header";
            break;
        }
        const std::uint32_t page = bigEndian32(frame);
        checksum(bigEndianWords, frame, 8, s0, s1);
        checksum(bigEndianWords, frame + kFrameHeader, contents.pageSize, s0, s1);
        if (page == 0 || s0 != bigEndian32(frame + 16) || s1 != bigEndian32(frame + 20)) {
            bool followed = at + frameSize == bytes.size();
            for (std::size_t later = at + frameSize; later + frameSize <= bytes.size();
                 later += frameSize)
                followed |= std::memcmp(w + later + 8, w + 16, 8) == 0;
            if (followed) contents.damage = "a change in it fails its check";
            break;
        }
        if (page == 1)
            pendingFirstPage.assign(reinterpret_cast<const char*>(frame + kFrameHeader),
                                    contents.pageSize);
        if (bigEndian32(frame + 4) != 0) {  // a commit
            contents.commits = true;
            if (!pendingFirstPage.empty()) contents.firstPage = std::move(pendingFirstPage);
            pendingFirstPage.clear();
        }
    }
    return contents;
}

// Why the log cannot be this database's, or empty. `database` is the main file's header.
std::string journalMismatch(const std::string& database, const std::string& journal,
                            std::string& damage) {
    const JournalContents contents = readJournal(journal);
    if (!contents.damage.empty())
        damage = contents.damage + "; what it holds from there on is lost";
    if (!contents.readable || !contents.commits) return {};
    if (database.size() < kHeaderSize) return "it holds changes to a database that is not there";
    const auto* main = reinterpret_cast<const unsigned char*>(database.data());
    if (contents.pageSize != pageSizeOf(main)) return "its page size is another database's";
    if (contents.firstPage.empty()) return {};
    const auto* logged = reinterpret_cast<const unsigned char*>(contents.firstPage.data());
    // Page size, text encoding and the store's own id (the application id) never change in the
    // life of a store.
    // (A new file's own header has no encoding yet and may have no id yet.)
    const std::uint32_t encoding = bigEndian32(main + 56);
    if (std::memcmp(logged, kMagic, sizeof kMagic) != 0 || pageSizeOf(logged) != pageSizeOf(main) ||
        (encoding != 0 && bigEndian32(logged + 56) != encoding))
        return "its header page is another database's";
    const std::uint32_t id = bigEndian32(main + 68);
    if (id != 0 && bigEndian32(logged + 68) != id) return "its header page is another store's";
    return {};
}

}  // namespace

bool mayWrite(const std::filesystem::path& path, std::string& why) {
    struct statvfs volume {};
    if (::statvfs(path.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0) {
        why = path.string() + " is on a file system mounted read-only";
        return false;
    }
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        why = path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

StoreFileReport checkStoreFiles(const std::filesystem::path& file) {
    StoreFileReport report;
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0) {
        report.exists = true;
        report.empty = S_ISREG(info.st_mode) && info.st_size == 0;
        if (!S_ISREG(info.st_mode)) report.damage = std::string("it is ") + kindName(info.st_mode);
    }

    std::string database;
    if (report.exists && report.damage.empty()) {
        if (auto bytes = readRegular(file, kHeaderSize)) {
            database = std::move(*bytes);
            report.damage = headerDamage(database, info.st_size);
        } else {
            report.unreadable = std::strerror(errno);
        }
    }

    const std::string name = file.string();
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companion = name + suffix;
        struct stat companionInfo {};
        if (::lstat(companion.c_str(), &companionInfo) != 0) continue;
        const std::string suffixText = suffix;
        if (!S_ISREG(companionInfo.st_mode)) {
            report.strays.push_back(
                {suffixText, std::string("it is ") + kindName(companionInfo.st_mode)});
            continue;
        }
        std::string why;
        if (suffixText == "-shm") {
            // Whoever owns the index shares its locks; another user's is none of ours.
            if (companionInfo.st_uid != ::geteuid())
                report.strays.push_back({suffixText, "it belongs to another user"});
            else if (!mayWrite(companion, why))
                report.strays.push_back({suffixText, why});
            continue;
        }
        if (!report.exists && companionInfo.st_size > 0) {
            report.strays.push_back({suffixText, "its database is not there"});
            continue;
        }
        if (report.unwritable.empty() && !mayWrite(companion, why)) report.unwritable = why;
        if (suffixText == "-wal" && report.damage.empty() && report.unreadable.empty()) {
            if (const auto journal = readRegular(companion, kLargestJournalRead))
                report.foreignJournal = journalMismatch(database, *journal, report.journalDamage);
        }
    }

    if (report.exists && report.damage.empty()) {
        std::string why;
        if (!mayWrite(file, why) || !mayWrite(file.parent_path(), why)) report.unwritable = why;
    }
    struct stat folder {};
    if (report.exists && report.damage.empty() &&
        ::stat(file.parent_path().c_str(), &folder) == 0 && folder.st_uid == ::geteuid()) {
        for (const char* suffix : {"", "-wal", "-journal"}) {
            struct stat owned {};
            const std::string path = name + suffix;
            if (::lstat(path.c_str(), &owned) == 0 && S_ISREG(owned.st_mode) &&
                owned.st_uid != ::geteuid()) {
                report.foreignOwner = path + " belongs to user " + std::to_string(owned.st_uid);
                break;
            }
        }
    }
    return report;
}

}  // namespace engine
