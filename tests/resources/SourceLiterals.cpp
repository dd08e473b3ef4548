/*
 * Collects the string literals of C++ source text, with escapes decoded and adjacent pieces
 * merged, each with its file and line. A single forward pass reads one token at a time: strings
 * are decoded and stored, while comments, character literals and numbers are stepped over so that
 * quotes inside them are not taken for strings. The steps share a read position, a line counter
 * and a flag telling whether the next string continues the previous one. Input it cannot read ends
 * in an exception naming file and line. A folder walk feeds the scan file by file, in sorted order
 * within each folder.
 */
#include "SourceLiterals.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/text/Utf8.h"
#include "tests/support/BuiltResources.h"

namespace yomika::testing {
namespace {

bool isIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for anything but a hex digit, including the '\0' that peek gives past the end, so the
// digit loops in escape stop there too.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keeps only a view of the source, so the text must outlive the scan. An instance serves for one
// run, since the position is not rewound and the result is moved out.
class Scanner {
public:
    Scanner(std::string_view source, const std::filesystem::path& file) : s_(source), file_(file) {}

    std::vector<SourceLiteral> run() {
        // True until the first token of a line. Blanks and block comments leave it alone, so a #
        // after them still opens a directive, while a # later in the line, as in a macro body, is
        // plain punctuation.
        bool lineStart = true;
        while (at_ < s_.size()) {
            const char c = s_[at_];
            if (c == '\n') {
                ++line_;
                ++at_;
                lineStart = true;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++at_;
                continue;
            }
            if (c == '/' && peek(1) == '/') {
                // Stops on the newline without consuming it, so that the newline branch above
                // counts the line and sets lineStart.
                while (at_ < s_.size() && s_[at_] != '\n')
                    ++at_;
                continue;
            }
            if (c == '/' && peek(1) == '*') {
                skipBlockComment();
                continue;
            }
            if (lineStart && c == '#') {
                directive();
                lineStart = false;
                continue;
            }
            lineStart = false;
            if (c == '"') {
                ++at_;
                // readString runs before the body of literal, so startLine_ is already set when
                // the literal is stored.
                literal(readString());
            } else if (c == '\'') {
                skipCharacter();
            } else if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
                // The test for a digit after the dot makes .5 a number, while the dot of a.b is
                // punctuation.
                skipNumber();
            } else if (isIdentifierChar(c)) {
                identifier();
            } else {
                ++at_;
                joinable_ = false;
            }
        }
        return std::move(out_);
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(file_.string() + ":" + std::to_string(line_) + ": " + what);
    }

    // Gives '\0' past the end, so callers can look ahead without a bounds check of their own.
    char peek(std::size_t ahead) const { return at_ + ahead < s_.size() ? s_[at_ + ahead] : '\0'; }

    void skipBlockComment() {
        const std::size_t end = s_.find("*/", at_ + 2);
        if (end == std::string_view::npos) fail("comment left open");
        line_ += static_cast<int>(std::count(s_.begin() + at_, s_.begin() + end, '\n'));
        at_ = end + 2;
    }

    // An include names a header, not a text of the program; any other directive is read on.
    void directive() {
        ++at_;
        // A string before the directive must not merge with one inside it, such as the text of a
        // #define.
        joinable_ = false;
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t'))
            ++at_;
        if (s_.substr(at_, 7) == "include") {
            while (at_ < s_.size() && s_[at_] != '\n')
                ++at_;
        }
    }

    // Reads the whole word before looking at the quote, so only an exact prefix counts: in fooR"x"
    // the word is fooR and the string after it is an ordinary one. A prefixed string leaves
    // joinable_ as it was, so "a" u8"b" becomes one literal, whereas any other word between two
    // strings, such as a macro name, keeps them apart.
    void identifier() {
        const std::size_t start = at_;
        while (at_ < s_.size() && isIdentifierChar(s_[at_]))
            ++at_;
        const std::string_view word = s_.substr(start, at_ - start);
        const char next = peek(0);
        const bool prefix = word == "u8" || word == "u" || word == "U" || word == "L";
        const bool rawPrefix =
            word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
        if (next == '"' && prefix) {
            ++at_;
            literal(readString());
        } else if (next == '"' && rawPrefix) {
            ++at_;
            literal(readRawString());
        } else if (next == '\'' && prefix) {
            skipCharacter();
        } else {
            joinable_ = false;
        }
    }

    // A preprocessing number, so that the quotes of 1'000'000 are not taken for characters.
    void skipNumber() {
        while (at_ < s_.size()) {
            const char c = s_[at_];
            // The sign belongs to the number only straight after an exponent letter: 1e+5 is taken
            // whole, but 1+5 stops at the plus.
            if ((c == 'e' || c == 'E' || c == 'p' || c == 'P') &&
                (peek(1) == '+' || peek(1) == '-')) {
                at_ += 2;
            } else if (isIdentifierChar(c) || c == '.' ||
                       (c == '\'' && isIdentifierChar(peek(1)))) {
                ++at_;
            } else {
                break;
            }
        }
        joinable_ = false;
    }

    void skipCharacter() {
        ++at_;
        while (at_ < s_.size() && s_[at_] != '\'') {
            if (s_[at_] == '\n') fail("character literal left open");
            // A backslash takes the next character with it, so the quote in '\'' does not end the
            // literal. The step of two can pass the end of the text, hence the >= in the check
            // below.
            at_ += s_[at_] == '\\' ? 2 : 1;
        }
        if (at_ >= s_.size()) fail("character literal left open");
        ++at_;
        joinable_ = false;
    }

    void literal(std::string text) {
        if (joinable_) {
            // joinable_ is set only after a literal has been stored, so out_ is not empty here.
            // The merged literal keeps the line of its first piece. Whitespace and comments do not
            // clear the flag, so pieces spread over several lines still join.
            out_.back().text += text;
        } else {
            out_.push_back({std::move(text), file_, startLine_});
        }
        joinable_ = true;
    }

    // After the opening quote, up to and past the closing one.
    std::string readString() {
        startLine_ = line_;
        std::string out;
        while (true) {
            // A bare newline is an error here; one after a backslash never reaches this check,
            // because escape consumes it.
            if (at_ >= s_.size() || s_[at_] == '\n') fail("string literal left open");
            const char c = s_[at_++];
            if (c == '"') return out;
            if (c == '\\') {
                escape(out);
            } else {
                out += c;
            }
        }
    }

    // Called with the position just past the backslash; appends the decoded bytes to out and
    // leaves the position after the escape.
    void escape(std::string& out) {
        if (at_ >= s_.size()) fail("string literal left open");
        const char e = s_[at_++];
        switch (e) {
            case '\n':  // a line continued
                ++line_;
                return;
            case '\'':
            case '"':
            case '?':
            case '\\':
                out += e;
                return;
            case 'a':
                out += '\a';
                return;
            case 'b':
                out += '\b';
                return;
            case 'f':
                out += '\f';
                return;
            case 'n':
                out += '\n';
                return;
            case 'r':
                out += '\r';
                return;
            case 't':
                out += '\t';
                return;
            case 'v':
                out += '\v';
                return;
            case 'x': {
                unsigned value = 0;
                int digits = 0;
                // Takes as many hex digits as follow, as C++ does: \x41 gives 4 * 16 + 1 = 65, but
                // in "\x41B" the B belongs to the escape too, and 0x41B is rejected as larger than
                // a byte.
                for (int d; (d = hexValue(peek(0))) >= 0; ++at_, ++digits)
                    value = value * 16 + static_cast<unsigned>(d);
                if (digits == 0 || value > 0xFF) fail("bad \\x escape");
                out += static_cast<char>(value);
                return;
            }
            case 'u':
            case 'U': {
                const int digits = e == 'u' ? 4 : 8;
                char32_t value = 0;
                // Exactly four or eight digits are needed. Eight of them fill 32 bits, so value
                // cannot overflow before the range check.
                for (int k = 0; k < digits; ++k, ++at_) {
                    const int d = hexValue(peek(0));
                    if (d < 0) fail("bad \\u escape");
                    value = value * 16 + static_cast<char32_t>(d);
                }
                // Surrogates and values above 0x10FFFF are not characters and have no valid UTF-8
                // form.
                if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
                    fail("\\u escape of no character");
                engine::appendUtf8(out, value);
                return;
            }
            default:
                if (e >= '0' && e <= '7') {
                    unsigned value = static_cast<unsigned>(e - '0');
                    // At most three octal digits are read: \101 goes 1, 8, 65, and a fourth digit
                    // would be ordinary text. Three digits can reach 511, so \400, which is 256,
                    // fails the check below.
                    for (int k = 1; k < 3 && peek(0) >= '0' && peek(0) <= '7'; ++k, ++at_)
                        value = value * 8 + static_cast<unsigned>(peek(0) - '0');
                    if (value > 0xFF) fail("bad octal escape");
                    out += static_cast<char>(value);
                    return;
                }
                fail(std::string("unknown escape \\") + e);
        }
    }

    // After the opening quote of R"delimiter( ... )delimiter".
    std::string readRawString() {
        startLine_ = line_;
        // Whatever stands between the quote and the first parenthesis is the delimiter, which C++
        // limits to 16 characters.
        const std::size_t open = s_.find('(', at_);
        if (open == std::string_view::npos || open - at_ > 16) fail("raw string without (");
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary.
        std::string close = ")";
        close += s_.substr(at_, open - at_);
        close += '"';
        // For R"ab(x)ab" the closing text is )ab" and so a plain )" inside the string does not end
        // it. Nothing in between is decoded: backslashes and newlines are kept as they are.
        const std::size_t end = s_.find(close, open + 1);
        if (end == std::string_view::npos) fail("raw string left open");
        std::string out(s_.substr(open + 1, end - open - 1));
        // The newlines inside are counted only now, after startLine_ was taken, so the literal
        // reports the line it opens on.
        line_ += static_cast<int>(std::count(out.begin(), out.end(), '\n'));
        at_ = end + close.size();
        return out;
    }

    std::string_view s_;
    std::filesystem::path file_;
    std::size_t at_ = 0;
    int line_ = 1;
    int startLine_ = 1;
    bool joinable_ = false;  // the last token was a string literal
    std::vector<SourceLiteral> out_;
};

}  // namespace

std::vector<SourceLiteral> stringLiterals(std::string_view source,
                                          const std::filesystem::path& file) {
    return Scanner(source, file).run();
}

// Results follow the order of the folders given. A file reached through two overlapping folders is
// listed twice.
std::vector<SourceLiteral> literalsUnder(const std::vector<std::string>& folders) {
    const std::set<std::string> extensions = {".cpp", ".cc", ".h", ".hpp", ".inl"};
    std::vector<SourceLiteral> out;
    for (const std::string& folder : folders) {
        const std::filesystem::path root = test::sourceDir() / folder;
        // A missing folder, or below one without source files, throws, because an empty result
        // would look the same as sources without literals.
        if (!std::filesystem::is_directory(root))
            throw std::runtime_error("no source folder " + root.string());
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file() && extensions.count(entry.path().extension().string()))
                files.push_back(entry.path());
        if (files.empty()) throw std::runtime_error("no source file under " + root.string());
        // Directory iteration has no specified order; sorting makes the result the same on each
        // run.
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            // The text from readFile lives until the end of this full expression, so the scanner's
            // view of it stays valid throughout the scan. Paths are stored relative to the source
            // directory.
            auto literals = stringLiterals(test::readFile(path),
                                           std::filesystem::relative(path, test::sourceDir()));
            out.insert(out.end(), std::make_move_iterator(literals.begin()),
                       std::make_move_iterator(literals.end()));
        }
    }
    return out;
}

}  // namespace yomika::testing
