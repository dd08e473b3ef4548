/*
 * Turns a text into lines that fit a width. breakLines cuts at newlines and passes each paragraph
 * that needs wrapping to breakParagraph, which fills a line as far as it measures, then shifts the
 * cut until neither character table objects. Cuts are indexes into the utf8Chars result, so a line
 * never ends inside a character.
 */
#include "engine/text/LineBreaker.h"

#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr std::u32string_view kNoStart =
    U"、。，．・：；？！‼⁇⁈⁉゛゜ヽヾゝゞ々〻ー－―‐〜～…‥）］｝〕〉》」』】〙〗〟’”"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ),.:;?!]}%";
constexpr std::u32string_view kNoEnd = U"（［｛〔〈《「『【〘〖〝‘“｢([{";

// breakAt must lie between 1 and chars.size() - 1, because the characters on both sides of the cut
// are read.
bool violates(const std::vector<Utf8Char>& chars, std::size_t breakAt) {
    return mayNotStartLine(chars[breakAt].codePoint) || mayNotEndLine(chars[breakAt - 1].codePoint);
}

void breakParagraph(std::string_view paragraph, float maxWidth, const TextMeasure& measure,
                    std::vector<std::string>& lines) {
    const std::vector<Utf8Char> chars = utf8Chars(paragraph);
    const std::size_t n = chars.size();
    auto bytes = [&](std::size_t from, std::size_t to) {
        const std::size_t begin = chars[from].offset;
        const std::size_t end = to < n ? chars[to].offset : paragraph.size();
        return paragraph.substr(begin, end - begin);
    };
    std::size_t start = 0;
    while (start < n) {
        // The longest run that fits, and at least one character.
        std::size_t end = start + 1;
        // The whole run is measured again for each added character, so the widths of single
        // characters are never summed.
        while (end < n && measure(bytes(start, end + 1)) <= maxWidth)
            ++end;
        if (end == n) {
            lines.emplace_back(bytes(start, n));
            return;
        }
        std::size_t cut = end;
        // With room for three characters, あいう。 first cuts before 。, steps back one and gives あい
        // and う。.
        while (cut > start + 1 && violates(chars, cut))
            --cut;
        // True only when the cut has backed up to a single character. With room for one, あ。い gives
        // あ。 and い.
        if (violates(chars, cut)) {
            // Nothing to move down: let closing punctuation hang past the width instead.
            cut = end;
            while (cut < n && mayNotStartLine(chars[cut].codePoint))
                ++cut;
        }
        lines.emplace_back(bytes(start, cut));
        start = cut;
    }
}

}  // namespace

bool mayNotStartLine(char32_t codePoint) {
    return kNoStart.find(codePoint) != kNoStart.npos;
}

bool mayNotEndLine(char32_t codePoint) {
    return kNoEnd.find(codePoint) != kNoEnd.npos;
}

std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const TextMeasure& measure) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t newline = text.find('\n', from);
        std::string_view paragraph =
            text.substr(from, newline == text.npos ? text.npos : newline - from);
        if (paragraph.ends_with('\r')) paragraph.remove_suffix(1);  // "\r\n" line ends
        // An empty paragraph still adds a line, so an empty text returns one empty line.
        if (paragraph.empty() || maxWidth <= 0) {
            lines.emplace_back(paragraph);
        } else {
            breakParagraph(paragraph, maxWidth, measure, lines);
        }
        if (newline == text.npos) break;
        from = newline + 1;
    }
    return lines;
}

}  // namespace engine
