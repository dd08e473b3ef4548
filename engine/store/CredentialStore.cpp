#include "engine/store/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/MoveAside.h"
#include "engine/store/SecureWipe.h"

namespace engine {
namespace {

using Entries = std::map<std::string, std::string, std::less<>>;

constexpr std::string_view kHeader = "yomika-credentials 1\n";

// Temporary files are "credentials.tmp-" and a unique suffix; every name that begins with
// "credentials.tmp" (an older fixed name included) is a leftover once the store is opened.
constexpr const char* kTemporaryInfix = ".tmp-";
constexpr const char* kLeftoverInfix = ".tmp";

// One entry per line, "key<TAB>value"; backslash, tab, newline and every other control
// byte are written as \xHH so that any byte string survives.
void escapeInto(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\') {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// `out` is reserved to the text's length up front (unescaping only shortens), so it never
// grows and leaves no copy of a secret behind.
bool unescape(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 3 >= text.size() || text[i + 1] != 'x') return false;
        const int hi = hexDigit(text[i + 2]), lo = hexDigit(text[i + 3]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 3;
    }
    return true;
}

// `out` is reserved up front for the longest escaping (four bytes for one), so it never grows
// and leaves no copy of a secret behind; the caller wipes it.
std::string serialise(const Entries& entries) {
    std::size_t longest = kHeader.size();
    for (const auto& [key, value] : entries)
        longest += 4 * (key.size() + value.size()) + 2;
    std::string out;
    out.reserve(longest);
    out += kHeader;
    for (const auto& [key, value] : entries) {
        escapeInto(out, key);
        out += '\t';
        escapeInto(out, value);
        out += '\n';
    }
    return out;
}

bool parse(std::string_view text, Entries& entries) {
    if (text.substr(0, kHeader.size()) != kHeader) return false;
    text.remove_prefix(kHeader.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return false;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return false;
        std::string key, value;
        const WipeOnExit wipeValue(value);
        if (!unescape(line.substr(0, tab), key) || !unescape(line.substr(tab + 1), value))
            return false;
        std::string& slot = entries[key];
        secureWipe(slot);
        slot.assign(value);
    }
    return true;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

class MemoryCredentialStore : public CredentialStore {
public:
    ~MemoryCredentialStore() override { wipe(entries_); }

    bool has(std::string_view key) const override { return entries_.find(key) != entries_.end(); }
    std::optional<std::string> get(std::string_view key) const override {
        const auto it = entries_.find(key);
        if (it == entries_.end()) return std::nullopt;
        return it->second;
    }
    void set(std::string_view key, std::string_view value) override {
        // The new value goes into the old one's wiped buffer (a longer one gets a new buffer
        // and frees the wiped one).
        std::string& slot = entries_[std::string(key)];
        secureWipe(slot);
        slot.assign(value);
    }
    void erase(std::string_view key) override {
        if (const auto it = entries_.find(key); it != entries_.end()) {
            secureWipe(it->second);
            entries_.erase(it);
        }
    }
    bool isPersistent() const override { return false; }

    // Reads the entries of `file`; true when it is not there. False when it cannot be used
    // (the reason is in `error`).
    bool load(const std::filesystem::path& file, std::string& error);

protected:
    static void wipe(Entries& entries) {
        for (auto& [key, value] : entries)
            secureWipe(value);
        entries.clear();
    }

    Entries entries_;
};

class FileCredentialStore final : public MemoryCredentialStore {
public:
    explicit FileCredentialStore(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // Closing is the last chance for a change the disk refused.
    ~FileCredentialStore() override { retryPending(); }

    bool load(std::string& error) { return MemoryCredentialStore::load(file(), error); }

    void set(std::string_view key, std::string_view value) override {
        MemoryCredentialStore::set(key, value);
        save();
    }
    void erase(std::string_view key) override {
        if (!has(key)) return;
        MemoryCredentialStore::erase(key);
        save();
    }
    bool isPersistent() const override { return true; }
    bool retryPending() override {
        if (failing_) save();
        return !failing_;
    }

    [[nodiscard]] std::filesystem::path file() const { return dir_ / kFileName; }

    // Removes the regular temporary files that a save cut short left behind: they may hold
    // credentials and are never read.
    void removeLeftoverTemporaries() const;

private:
    void save();
    bool replaceFile(std::string& error) const;

    std::filesystem::path dir_;
    bool failing_ = false;
};

bool MemoryCredentialStore::load(const std::filesystem::path& file, std::string& error) {
    // O_NONBLOCK: a FIFO (or a device) in the file's place must not hold up the launch; it is
    // refused below as not a regular file. O_NOFOLLOW refuses a symbolic link.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        error = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
        return false;
    }
    struct stat info {};
    // The file's text and the read buffer hold the secrets too: both are wiped on the way out.
    std::string text;
    const WipeOnExit wipeText(text);
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) text.reserve(static_cast<std::size_t>(std::min<off_t>(info.st_size, 1 << 20)));
    if (!ok) error = "not a regular file";
    // Tighten a file that someone made readable to others.
    if (ok && (info.st_mode & 077) != 0) {
        if (::fchmod(fd, 0600) == 0)
            YK_LOG_WARN("credentials: %s was readable by others; now mode 0600", file.c_str());
    }
    char buffer[4096];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ok = false;
        }
        if (n <= 0) break;
        appendWiping(text, {buffer, static_cast<std::size_t>(n)});
    }
    secureWipe(buffer, sizeof buffer);
    ::close(fd);
    if (ok && !parse(text, entries_)) {
        wipe(entries_);
        error = "unreadable contents";
        ok = false;
    }
    return ok;
}

bool FileCredentialStore::replaceFile(std::string& error) const {
    const std::filesystem::path target = file();
    // A fresh name each time, created by us with mode 0600: whatever lies at another name
    // (even a folder left where an older temporary file went) cannot stop the save.
    std::string temporaryName = target.string() + kTemporaryInfix + "XXXXXX";
    const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const std::filesystem::path temporary = temporaryName;
    std::string data = serialise(entries_);
    const WipeOnExit wipeData(data);
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    if (!ok) error = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is made durable by syncing the folder.
    if (const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void FileCredentialStore::removeLeftoverTemporaries() const {
    const std::string prefix = std::string(kFileName) + kLeftoverInfix;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        struct stat info {};
        // Only regular files: a folder or anything else of that name is left alone.
        if (::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(entry.path().c_str());
    }
}

void FileCredentialStore::save() {
    std::string error;
    if (replaceFile(error)) {
        if (failing_) YK_LOG_INFO("credentials: %s is written again", file().c_str());
        failing_ = false;
        return;
    }
    if (!failing_)
        YK_LOG_WARN(
            "credentials: could not write %s (%s); kept in memory and written as soon as the "
            "disk takes it",
            file().c_str(), error.c_str());
    failing_ = true;
}

}  // namespace

bool CredentialStore::has(std::string_view key) const {
    std::optional<std::string> value = get(key);
    if (!value) return false;
    secureWipe(*value);
    return true;
}

std::unique_ptr<CredentialStore> CredentialStore::inMemory() {
    return std::make_unique<MemoryCredentialStore>();
}

std::unique_ptr<CredentialStore> CredentialStore::readFrom(const std::filesystem::path& dataDir) {
    auto store = std::make_unique<MemoryCredentialStore>();
    const std::filesystem::path file = dataDir / kFileName;
    struct stat info {};
    std::string error;
    if (!dataDir.empty() && ::lstat(file.c_str(), &info) == 0 && !store->load(file, error))
        YK_LOG_WARN("credentials: %s cannot be read (%s); credentials are kept in memory only",
                    file.c_str(), error.c_str());
    return store;
}

std::unique_ptr<CredentialStore> CredentialStore::open(const std::filesystem::path& dataDir) {
    if (std::string error; !prepareDataDirectory(dataDir, error)) {
        YK_LOG_WARN(
            "credentials: the data directory cannot be used (%s); credentials are kept "
            "in memory only",
            error.c_str());
        return readFrom(dataDir);
    }
    auto store = std::make_unique<FileCredentialStore>(dataDir);
    store->removeLeftoverTemporaries();
    std::string error;
    if (store->load(error)) return store;
    std::string moveError;
    if (const auto aside = moveAside(store->file(), {}, moveError)) {
        YK_LOG_ERROR("credentials: %s was unusable (%s); moved aside to %s, starting empty",
                     store->file().c_str(), error.c_str(), aside->c_str());
        return std::make_unique<FileCredentialStore>(dataDir);
    }
    YK_LOG_ERROR(
        "credentials: %s is unusable (%s) and could not be moved aside (%s); "
        "credentials are kept in memory only",
        store->file().c_str(), error.c_str(), moveError.c_str());
    return inMemory();
}

}  // namespace engine
