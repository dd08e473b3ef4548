/*
 * Finds what the resource build made and what its manifest lists, for tests that check or need
 * those files. The folders come from two macros fixed at compile time, and readManifest parses the
 * list anew at each call. entriesOfKind filters that list, and linkFonts uses the filtered fonts
 * to fill a test's own folder. A missing file, a short line or an empty result throws, so a test
 * stops with the reason.
 */
#include "tests/support/BuiltResources.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace yomika::test {

std::filesystem::path sourceDir() {
    return YOMIKA_SOURCE_DIR;
}

std::filesystem::path builtResourceDir() {
    return std::filesystem::path(YOMIKA_BINARY_DIR) / "resources";
}

std::filesystem::path drawnPictureDir() {
    return builtResourceDir() / ".work" / "lossless";
}

std::filesystem::path builtWebResourceDir() {
    return std::filesystem::path(YOMIKA_BINARY_DIR) / "resources-web";
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream out;
    // An empty file comes back as an empty string: inserting no characters only sets the stream's
    // fail bit.
    out << in.rdbuf();
    return out.str();
}

namespace {

std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> cols;
    std::string col;
    std::istringstream in(line);
    // An empty column between two separators is kept, but one after a trailing separator is not:
    // "a\t\tb" gives three columns, "a\tb\t" two.
    while (std::getline(in, col, sep))
        cols.push_back(col);
    return cols;
}

}  // namespace

std::vector<ResourceEntry> readManifest() {
    std::istringstream in(readFile(sourceDir() / "resources/manifest.tsv"));
    std::vector<ResourceEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto cols = split(line, '\t');
        if (cols.size() < 3) throw std::runtime_error("manifest: short line: " + line);
        ResourceEntry e;
        e.name = cols[0];
        e.kind = cols[1];
        // The kind decides how the third column is read; for a kind without a branch below, such
        // as "font", it must be present but is not kept.
        const std::string& size = cols[2];
        if (e.kind == "picture" || e.kind == "texture") {
            auto x = size.find('x');
            if (x == std::string::npos) throw std::runtime_error("manifest: bad size: " + line);
            // For "64x48" the x is at 2, so the width comes from "64" and the height from "48".
            e.width = std::stoi(size.substr(0, x));
            e.height = std::stoi(size.substr(x + 1));
        } else if (e.kind == "sound") {
            e.seconds = std::stod(size);
        } else if (e.kind == "particles") {
            e.texture = size;
        } else if (e.kind == "bitmapfont") {
            e.sheet = size;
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

void linkFonts(const std::filesystem::path& folder) {
    std::vector<ResourceEntry> fonts = entriesOfKind("font");
    for (const auto& bitmapFont : entriesOfKind("bitmapfont")) {
        ResourceEntry sheet;
        // The loop below needs only the name, so the sheet's entry carries nothing else.
        sheet.name = bitmapFont.sheet;
        fonts.push_back(bitmapFont);
        fonts.push_back(sheet);
    }
    for (const auto& font : fonts) {
        const std::filesystem::path built = builtResourceDir() / font.name;
        // A symlink to a missing file would be made without an error, and the failure would show
        // only when the font is opened.
        if (!std::filesystem::is_regular_file(built))
            throw std::runtime_error(font.name + " was not built: " + built.string());
        const std::filesystem::path link = folder / font.name;
        std::filesystem::create_directories(link.parent_path());
        // Throws when the link already exists, so the folder must not hold these names yet.
        std::filesystem::create_symlink(built, link);
    }
}

}  // namespace yomika::test
