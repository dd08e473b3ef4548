/*
 * Turns the manifest, the reference name list and the design document into values the resource
 * tests can compare. Each reader loads its whole file through readFile and then works line by line
 * in memory. Nothing is cached, so every call reads the disk again. Missing files and malformed
 * manifest lines end in an exception rather than a partial result.
 */
#include "ResourceManifest.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace yomika::testing {

std::string sourceDir() {
    return YOMIKA_SOURCE_DIR;
}
std::string resourceDir() {
    // The std::string wrapper is needed because two string literals cannot be joined with +.
    return std::string(YOMIKA_BINARY_DIR) + "/resources";
}
std::string sharedDir() {
    return sourceDir() + "/../shared";
}
std::string gameTextsDocument() {
    return sharedDir() + "/spec.md";
}

// Binary mode keeps the bytes as they are, line endings included. A file that cannot be opened
// throws, while an empty one gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Empty columns in the middle are kept but one at the end is dropped: "a", tab, tab, "b" gives
// three columns, while "a", tab, "b", tab gives two, which readManifest rejects as short.
static std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> cols;
    std::string col;
    std::istringstream in(line);
    while (std::getline(in, col, sep))
        cols.push_back(col);
    return cols;
}

std::vector<ResourceEntry> readManifest() {
    std::istringstream in(readFile(sourceDir() + "/resources/manifest.tsv"));
    std::vector<ResourceEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto cols = split(line, '\t');
        if (cols.size() < 3) throw std::runtime_error("manifest: short line: " + line);
        ResourceEntry e;
        e.name = cols[0];
        e.kind = cols[1];
        // The third column's meaning depends on the kind: "640x960" for a picture gives width 640
        // and height 960, a sound has its seconds there and particles their texture. Other kinds
        // leave those fields at their defaults.
        const std::string& size = cols[2];
        if (e.kind == "picture" || e.kind == "texture") {
            auto x = size.find('x');
            // Without this check x + 1 would wrap to 0, and "640" would pass as 640 by 640.
            if (x == std::string::npos) throw std::runtime_error("manifest: bad size: " + line);
            e.width = std::stoi(size.substr(0, x));
            e.height = std::stoi(size.substr(x + 1));
        } else if (e.kind == "sound") {
            e.seconds = std::stod(size);
        } else if (e.kind == "particles") {
            e.texture = size;
        }
        entries.push_back(e);
    }
    if (entries.empty()) throw std::runtime_error("manifest lists no file");
    return entries;
}

std::vector<ResourceEntry> entriesOfKind(const std::string& kind) {
    std::vector<ResourceEntry> out;
    for (auto& e : readManifest())
        if (e.kind == kind) out.push_back(e);
    // A check over no file of its kind would pass whatever the resource build made.
    if (out.empty()) throw std::runtime_error("manifest lists no " + kind);
    return out;
}

std::vector<std::string> readReferenceNames() {
    std::istringstream in(readFile(sharedDir() + "/resource-names.txt"));
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        // Trimming comes before the blank test, so a line holding just spaces or a carriage return
        // counts as blank. Leading spaces stay part of the name.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        names.push_back(line);
    }
    if (names.empty()) throw std::runtime_error("resource-names.txt lists no file");
    return names;
}

std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; a byte that cannot
        // lead gives -1.
        int extra = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
        if (extra < 0 || text.size() - i < static_cast<size_t>(extra) + 1)
            throw std::runtime_error("malformed UTF-8");
        // The shifted mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. E3 80 8C starts as 3, becomes 0xC0, then 0x300C.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) throw std::runtime_error("malformed UTF-8");
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Covers CJK punctuation, kana, the common ideographs and the full-width and half-width forms, so
// a lone Japanese punctuation mark is enough.
static bool isJapanese(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

std::vector<std::string> japaneseTexts() {
    const std::string doc = readFile(gameTextsDocument());
    static const std::string open = "\xE3\x80\x8C";   // 「
    static const std::string close = "\xE3\x80\x8D";  // 」
    std::set<std::string> found;
    // One Japanese character is enough to keep a text; an empty quotation has none and is dropped.
    // The set removes duplicates.
    auto keep = [&](const std::string& t) {
        for (char32_t c : decodeUtf8(t))
            if (isJapanese(c)) {
                found.insert(t);
                return;
            }
    };
    std::istringstream in(doc);
    std::string line;
    while (std::getline(in, line)) {
        // Quoted texts never span lines.
        for (size_t i = 0; (i = line.find('"', i)) != std::string::npos;) {
            size_t j = line.find('"', i + 1);
            // An opening mark with no partner ends the search of this line only.
            if (j == std::string::npos) break;
            keep(line.substr(i + 1, j - i - 1));
            // Resuming after the closing quote keeps it from being taken as the next opening one.
            i = j + 1;
        }
        // A second pass over the same line, so a bracketed text inside double quotes is also found
        // by itself. Each bracket is three bytes long, hence the steps by size().
        for (size_t i = 0; (i = line.find(open, i)) != std::string::npos;) {
            size_t j = line.find(close, i + open.size());
            if (j == std::string::npos) break;
            keep(line.substr(i + open.size(), j - i - open.size()));
            i = j + close.size();
        }
    }
    // The set's order makes the result sorted by bytes, not in document order, and it may be
    // empty.
    return {found.begin(), found.end()};
}

}  // namespace yomika::testing
