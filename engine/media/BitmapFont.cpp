/*
 * Reads a text bitmap font description into page, glyph and kerning tables. load() resolves the
 * name through the installed FileLookup, reads the whole file and hands it to parse(), which cuts
 * it into lines, has splitLine() break each into a tag and fields, and fills the font according to
 * the tag. A malformed line is logged and skipped, but a font without a good common line and at
 * least one page is rejected with null. Afterwards glyph() and kerning() are lookups in those
 * tables.
 */
#include "engine/media/BitmapFont.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"

namespace engine {
namespace {

// The key is a view into the text being parsed, so a Field must not outlive that text; the value
// is a copy.
struct Field {
    std::string_view key;
    std::string value;
};

// "tag key=value key="quoted value" ..." → tag and fields; false when a quote is left open.
bool splitLine(std::string_view line, std::string_view& tag, std::vector<Field>& fields) {
    // Carriage returns count as spaces, so a value at the end of a CRLF line does not pick one up.
    auto skipSpaces = [&](std::size_t at) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        return at;
    };
    std::size_t at = skipSpaces(0);
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
        ++end;
    tag = line.substr(at, end - at);
    at = skipSpaces(end);
    while (at < line.size()) {
        std::size_t eq = at;
        while (eq < line.size() && line[eq] != '=' && line[eq] != ' ' && line[eq] != '\t')
            ++eq;
        // A word without an equals sign is kept as a field with an empty value.
        Field field{line.substr(at, eq - at), {}};
        if (eq < line.size() && line[eq] == '=') {
            std::size_t v = eq + 1;
            if (v < line.size() && line[v] == '"') {
                // Spaces between quotes belong to the value: face="My Font" yields My Font. The
                // next quote closes it, as there is no escape for a quote inside.
                const std::size_t close = line.find('"', v + 1);
                if (close == line.npos) return false;
                field.value = std::string(line.substr(v + 1, close - v - 1));
                at = close + 1;
            } else {
                std::size_t stop = v;
                while (stop < line.size() && line[stop] != ' ' && line[stop] != '\t' &&
                       line[stop] != '\r')
                    ++stop;
                field.value = std::string(line.substr(v, stop - v));
                at = stop;
            }
        } else {
            at = eq;
        }
        fields.push_back(std::move(field));
        at = skipSpaces(at);
    }
    return true;
}

std::optional<long long> number(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: 12 and -3 pass, while an empty value, 12px, +12 or one too
    // large for long long gives nullopt.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Reads the listed integer keys of a line; false if one of them is present but not a number.
// Keys that are absent keep their value.
bool readInts(const std::vector<Field>& fields,
              std::initializer_list<std::pair<std::string_view, int*>> wanted) {
    // Fields are applied in line order, so a repeated key takes its last value, and targets
    // written before a bad field stay changed. parse() therefore reads page, char and kerning
    // lines into locals and stores them only on success.
    for (const Field& field : fields) {
        for (const auto& [key, target] : wanted) {
            if (field.key != key) continue;
            // A list such as padding=2,2,2,2 is not one of the integer keys read here.
            const auto value = number(field.value);
            if (!value) return false;
            *target = static_cast<int>(*value);
        }
    }
    return true;
}

// Needed beside readInts(), which does not report an absent key, wherever the default could pass
// for a real value.
bool has(const std::vector<Field>& fields, std::string_view key) {
    for (const Field& field : fields)
        if (field.key == key) return true;
    return false;
}

}  // namespace

RefPtr<BitmapFont> BitmapFont::load(std::string_view file) {
    // Reads the pointer directly instead of calling files(), which would abort; with no lookup
    // installed the font is reported as not found.
    FileLookup* lookup = services().files;
    const auto path = lookup ? lookup->find(file) : std::nullopt;
    const std::string name(file);
    if (!path) {
        YK_LOG_WARN("bitmap font not found: %s", name.c_str());
        return nullptr;
    }
    // If the file cannot be opened, the text stays empty and parse() rejects it for lacking a
    // common line.
    std::ifstream in(*path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file);
}

RefPtr<BitmapFont> BitmapFont::parse(std::string_view text, std::string_view fileName) {
    const std::string name(fileName);
    RefPtr<BitmapFont> font(new BitmapFont());
    bool sawCommon = false;
    std::size_t from = 0;
    int lineNumber = 0;
    while (from < text.size()) {
        std::size_t newline = text.find('\n', from);
        // The last line may have no newline; treating the end of the text as one moves from past
        // the end and stops the loop.
        if (newline == text.npos) newline = text.size();
        const std::string_view line = text.substr(from, newline - from);
        from = newline + 1;
        ++lineNumber;

        std::string_view tag;
        std::vector<Field> fields;
        if (!splitLine(line, tag, fields)) {
            YK_LOG_WARN("%s:%d: unterminated quote", name.c_str(), lineNumber);
            continue;
        }
        // Stays true for tags not handled below, so they are passed over without a warning.
        bool ok = true;
        if (tag == "info") {
            for (const Field& field : fields)
                if (field.key == "face") font->face_ = field.value;
            ok = readInts(fields, {{"size", &font->size_}});
        } else if (tag == "common") {
            ok = readInts(fields, {{"lineHeight", &font->lineHeight_},
                                   {"base", &font->base_},
                                   {"scaleW", &font->scaleW_},
                                   {"scaleH", &font->scaleH_}});
            // The latest common line decides: a malformed one after a good one clears the flag
            // again.
            sawCommon = ok;
        } else if (tag == "page") {
            int id = 0;
            std::string file;
            for (const Field& field : fields)
                if (field.key == "file") file = field.value;
            // The id starts at 0, which is also a usable page number, so without has() a line
            // lacking an id would overwrite page 0.
            ok = has(fields, "id") && !file.empty() && readInts(fields, {{"id", &id}});
            if (ok) font->pages_[id] = file;
        } else if (tag == "char") {
            int id = -1;
            Glyph glyph;
            // The glyph is stored only when the whole line is good, so a bad line leaves no
            // half-read entry. Width and height must not be negative, while offsets and advance
            // may be. A later line with the same id replaces the earlier glyph.
            ok = has(fields, "id") &&
                 readInts(fields, {{"id", &id},
                                   {"x", &glyph.x},
                                   {"y", &glyph.y},
                                   {"width", &glyph.width},
                                   {"height", &glyph.height},
                                   {"xoffset", &glyph.xOffset},
                                   {"yoffset", &glyph.yOffset},
                                   {"xadvance", &glyph.xAdvance},
                                   {"page", &glyph.page}}) &&
                 id >= 0 && glyph.width >= 0 && glyph.height >= 0;
            if (ok) font->glyphs_[static_cast<char32_t>(id)] = glyph;
        } else if (tag == "kerning") {
            // Starting at -1 makes a missing first or second fail the range check below; amount
            // may be zero or negative, so its presence is tested with has() instead.
            int first = -1, second = -1, amount = 0;
            ok = has(fields, "amount") &&
                 readInts(fields, {{"first", &first}, {"second", &second}, {"amount", &amount}}) &&
                 first >= 0 && second >= 0;
            if (ok)
                font->kernings_[pairKey(static_cast<char32_t>(first),
                                        static_cast<char32_t>(second))] = amount;
        }
        // Other tags ("chars", "kernings", blank lines) carry nothing the layout needs.
        if (!ok)
            YK_LOG_WARN("%s:%d: malformed %.*s line skipped", name.c_str(), lineNumber,
                        static_cast<int>(tag.size()), tag.data());
    }
    // Glyphs are not required: common and page lines alone give a font whose glyph() returns null
    // for every code point.
    if (!sawCommon || font->pages_.empty()) {
        YK_LOG_WARN("not a bitmap font (no common or page line): %s", name.c_str());
        return nullptr;
    }
    return font;
}

// Null means the font has no such glyph. The pointer leads into the font's own table, so the font
// must outlive its use.
const BitmapFont::Glyph* BitmapFont::glyph(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// A pair the file does not list needs no adjustment, so absence reads as 0. The key must be built
// as in parse(), with the pair in the same order.
int BitmapFont::kerning(char32_t first, char32_t second) const {
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine
