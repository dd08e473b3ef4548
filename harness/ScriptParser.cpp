/*
 * Turns one line of script text into a command, an error message, or neither for a blank or
 * comment line. parseScriptLine checks the encoding, splitScriptLine cuts the line into words and
 * resolves string escapes, and LineParser matches the first word and checks the arguments. Words
 * remember whether they were quoted, which later separates strings from numbers and keywords.
 * Failures travel back as false with a message set, and the first one ends the parse. Nothing is
 * carried over from one line to the next.
 */
#include "harness/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/DecimalText.h"
#include "engine/text/Utf8.h"
#include "harness/ScriptLimits.h"

namespace yomika::harness {
namespace {

using Kind = ScriptCommand::Kind;

// Both ends belong to the range: for frame seconds 3600 passes and 3600.5 does not. NaN fails both
// comparisons and so is refused.
bool inRange(double value, const ScriptRange& range) {
    return value >= range.lowest && value <= range.highest;
}

// Spelled out rather than left to std::isspace, which depends on the locale and is undefined for
// negative char values such as UTF-8 bytes can have.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Each digit shifts the result by four bits: "00e9" goes 0, 0, 0xE, 0xE9. The length check also
// catches an escape cut short by the end of the line. On failure `out` may hold a partial value.
bool hexValue(std::string_view digits, std::uint32_t& out) {
    if (digits.size() != 4) return false;
    out = 0;
    for (char c : digits) {
        out <<= 4;
        if (c >= '0' && c <= '9') {
            out |= static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            out |= static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            out |= static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return false;
        }
    }
    return true;
}

// Reads the string that starts after the opening quote at `i`; leaves `i` after the closing
// quote.
bool readQuoted(std::string_view line, std::size_t& i, std::string& out, std::string& error) {
    // Copying byte by byte keeps multi-byte characters whole, because no byte of a UTF-8 sequence
    // beyond ASCII equals a quote or a backslash.
    while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so the line is reported as
        // unterminated below.
        if (i >= line.size()) break;
        const char escape = line[i++];
        switch (escape) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t code;
                // `i` is at most line.size() here, so substr cannot throw; near the end it returns
                // fewer than four characters and hexValue refuses them.
                if (!hexValue(line.substr(i, 4), code)) {
                    error = "bad \\u escape in string (four hex digits expected)";
                    return false;
                }
                i += 4;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    std::uint32_t low;
                    if (line.substr(i, 2) != "\\u" || !hexValue(line.substr(i + 2, 4), low) ||
                        low < 0xDC00 || low > 0xDFFF) {
                        error = "bad \\u escape in string (unpaired surrogate)";
                        return false;
                    }
                    // Skips the second escape: a backslash, the u and four digits.
                    i += 6;
                    // Joins ten bits from each half: D83D DE00 gives 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    error = "bad \\u escape in string (unpaired surrogate)";
                    return false;
                }
                if (code == 0) {
                    error = "strings cannot hold the NUL character";
                    return false;
                }
                engine::appendUtf8(out, code);
                break;
            }
            default:
                error = std::string("unknown escape \\") + escape + " in string";
                return false;
        }
    }
    error = "unterminated string (missing closing \")";
    return false;
}

// A quoted "5" is a string and not a number. The finite check refuses infinities and NaN, and
// `out` is left alone on failure.
bool parseNumber(const ScriptWord& word, double& out) {
    if (word.quoted || word.text.empty()) return false;
    double value = 0;
    if (!engine::parseDecimal(word.text, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// std::from_chars takes a leading minus but no plus, so one plus is removed first; "++5" and "+-5"
// are then refused by hand. The end check turns down "12x", though `out` may already be 12 by
// then, so callers must not use it after a false. Values beyond 64 bits fail through `ec`.
bool parseInteger(const ScriptWord& word, std::int64_t& out) {
    if (word.quoted || word.text.empty()) return false;
    std::string_view text = word.text;
    const bool plus = text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (plus && text.front() == '-')) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Parses the words of one line, with the command at index 0 and its arguments from 1. The checks
// return true, or false with error_ set, so they can be chained with && and stop at the first
// failure.
class LineParser {
public:
    explicit LineParser(std::vector<ScriptWord> words) : words_(std::move(words)) {}

    ParsedLine parse() {
        ParsedLine result;
        // A blank or comment line leaves both the command and the error unset, which is not a
        // failure.
        if (words_.empty()) return result;
        ScriptCommand command;
        if (words_[0].quoted) {
            result.error = "a command cannot be a quoted string";
        } else if (!parseCommand(command)) {
            result.error = error_;
        } else {
            // The command is handed over only on success, so fields filled in before a failed
            // check do not get out.
            result.command = std::move(command);
        }
        return result;
    }

private:
    // Returns false in every case, so a caller can record the message and leave in one statement.
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // Has to run before any argument is indexed, as the other helpers read words_[at] without a
    // bounds check. The subtraction relies on at least one word, which parse() has made sure of.
    bool expectArgs(std::size_t count, const char* usage) {
        if (words_.size() - 1 == count) return true;
        return fail(
            std::string(words_.size() - 1 < count ? "missing argument" : "too many arguments") +
            ": " + usage);
    }

    // Also returns false, which lets callers write `inRange(...) || outOfRange(...)`. It quotes
    // the word as typed, not the converted number.
    bool outOfRange(std::size_t at, const ScriptRange& range, const std::string& usage) {
        return fail("'" + words_[at].text + "' is out of range (" + std::string(range.text) +
                    "): " + usage);
    }

    bool seconds(std::size_t at, const char* usage, double& out) {
        if (!parseNumber(words_[at], out)) {
            return fail("'" + words_[at].text + "' is not a number of seconds: " + usage);
        }
        return inRange(out, kFrameSeconds) || outOfRange(at, kFrameSeconds, usage);
    }

    bool fraction(std::size_t at, const char* usage, double& out) {
        if (!parseNumber(words_[at], out)) {
            return fail("'" + words_[at].text + "' is not a window fraction: " + usage);
        }
        return inRange(out, kWindowFraction) || outOfRange(at, kWindowFraction, usage);
    }

    // Reads two neighbouring words, X at `at` and Y right after it.
    bool point(std::size_t at, const char* usage, Fraction& out) {
        return fraction(at, usage, out.x) && fraction(at + 1, usage, out.y);
    }

    // For words that must be written without quotes; `what` starts the error message.
    bool bare(std::size_t at, const char* what, std::string& out) {
        if (words_[at].quoted) return fail(std::string(what) + " cannot be a quoted string");
        out = words_[at].text;
        return true;
    }

    bool parseCommand(ScriptCommand& c) {
        const std::string& verb = words_[0].text;
        if (verb == "run") {
            c.kind = Kind::run;
            return expectArgs(1, "run S") && seconds(1, "run S", c.seconds);
        }
        if (verb == "clock") return parseClock(c);
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            c.kind = verb == "tap"    ? Kind::tap
                     : verb == "down" ? Kind::down
                     : verb == "move" ? Kind::move
                                      : Kind::up;
            // Kept in a local because the checks take a const char* that must stay valid through
            // both calls.
            const std::string usage = verb + " X Y";
            return expectArgs(2, usage.c_str()) && point(1, usage.c_str(), c.from);
        }
        if (verb == "drag") {
            c.kind = Kind::drag;
            const char* usage = "drag X1 Y1 X2 Y2 S";
            // In `drag 0.1 0.2 0.8 0.9 1.5`, words 1 and 2 are the start, 3 and 4 the end, and 5
            // the seconds.
            return expectArgs(5, usage) && point(1, usage, c.from) && point(3, usage, c.to) &&
                   seconds(5, usage, c.seconds);
        }
        if (verb == "back" || verb == "background" || verb == "foreground") {
            c.kind = verb == "back"         ? Kind::back
                     : verb == "background" ? Kind::background
                                            : Kind::foreground;
            return expectArgs(0, verb.c_str());
        }
        if (verb == "away") {
            c.kind = Kind::away;
            if (!expectArgs(1, "away S")) return false;
            // A minus sign is accepted at this point, so `away -5` is refused by the range check
            // and its message rather than as a malformed number.
            if (!parseInteger(words_[1], c.clock)) {
                return fail("'" + words_[1].text + "' is not a whole number of seconds: away S");
            }
            return inRange(double(c.clock), kAwaySeconds) || outOfRange(1, kAwaySeconds, "away S");
        }
        if (verb == "post") {
            c.kind = Kind::post;
            if (!expectArgs(1, "post NAME")) return false;
            c.name = words_[1].text;
            // Unquoted words have at least one character, so this catches a quoted empty string.
            if (c.name.empty()) return fail("an event name cannot be empty: post NAME");
            return true;
        }
        if (verb == "set") return parseSet(c);
        if (verb == "host") return parseHost(c);
        if (verb == "screenshot") {
            c.kind = Kind::screenshot;
            if (!expectArgs(1, "screenshot FILE")) return false;
            c.name = words_[1].text;
            if (c.name.empty()) return fail("a file name cannot be empty: screenshot FILE");
            return true;
        }
        if (verb == "dump") return parseDump(c);
        return fail("unknown command '" + verb + "'");
    }

    bool parseClock(ScriptCommand& c) {
        const char* usage = "clock T, clock +S or clock -S";
        if (!expectArgs(1, usage)) return false;
        const std::string& text = words_[1].text;
        std::int64_t value;
        if (!parseInteger(words_[1], value)) {
            return fail("'" + text + "' is not a whole number of seconds: " + std::string(usage));
        }
        // The sign chooses the meaning: `clock 60` sets the time to 60, while `clock +60` and
        // `clock -60` move it by a minute. Even `+0` is a move. Reading the first character is
        // fine because parseInteger has refused empty text.
        const bool move = text.front() == '+' || text.front() == '-';
        c.kind = move ? Kind::clockMove : Kind::clockSet;
        c.clock = value;
        const ScriptRange& range = move ? kClockMove : kClockTime;
        return inRange(double(value), range) || outOfRange(1, range, usage);
    }

    bool parseSet(ScriptCommand& c) {
        c.kind = Kind::set;
        const char* usage = "set KEY VALUE (true, false, an integer or a \"string\")";
        if (!expectArgs(2, usage) || !bare(1, "a key", c.name)) return false;
        if (c.name.empty()) return fail(std::string("a key cannot be empty: ") + usage);
        const ScriptWord& word = words_[2];
        // Quotes decide the type before the content is looked at: `set k "true"` stores a string,
        // `set k true` a bool, and `set k "7"` a string again.
        if (word.quoted) {
            c.value = word.text;
            return true;
        }
        if (word.text == "true" || word.text == "false") {
            c.value = word.text == "true";
            return true;
        }
        std::int64_t number;
        // Parsing in 64 bits lets 2147483648 be reported as out of range. A number too large even
        // for 64 bits falls through to the general message below.
        if (parseInteger(word, number)) {
            if (!inRange(double(number), kStoredInteger))
                return outOfRange(2, kStoredInteger, usage);
            // The range check makes this cast exact, and the cast picks the variant's 32-bit
            // integer alternative.
            c.value = static_cast<std::int32_t>(number);
            return true;
        }
        return fail("'" + word.text + "' is not a value: " + usage);
    }

    bool parseHost(ScriptCommand& c) {
        const char* usage =
            "host twitterWrite|facebookWrite|facebookLogin yes|no, host token TOKEN SECRET or "
            "host finish";
        // The number of arguments depends on the second word, so its presence is checked here and
        // the exact count in each branch.
        if (words_.size() < 2) return fail(std::string("missing argument: ") + usage);
        const std::string& what = words_[1].text;
        if (words_[1].quoted) return fail(std::string("unknown host command: ") + usage);
        if (what == "finish") {
            c.kind = Kind::hostFinish;
            return expectArgs(1, "host finish");
        }
        if (what == "token") {
            c.kind = Kind::hostToken;
            if (!expectArgs(3, "host token TOKEN SECRET")) return false;
            // Token and secret may be given with or without quotes.
            c.name = words_[2].text;
            c.secret = words_[3].text;
            return true;
        }
        if (what == "twitterWrite" || what == "facebookWrite" || what == "facebookLogin") {
            c.kind = Kind::hostAnswer;
            c.name = what;
            const std::string answerUsage = "host " + what + " yes|no";
            if (!expectArgs(2, answerUsage.c_str())) return false;
            const ScriptWord& answer = words_[2];
            // The answer has to be a bare word; a quoted "yes" is refused too.
            if (answer.quoted || (answer.text != "yes" && answer.text != "no")) {
                return fail("'" + answer.text + "' is neither yes nor no: " + answerUsage);
            }
            c.yes = answer.text == "yes";
            return true;
        }
        return fail("unknown host command '" + what + "': " + usage);
    }

    bool parseDump(ScriptCommand& c) {
        static constexpr std::pair<std::string_view, Kind> kDumps[] = {
            {"state", Kind::dumpState}, {"scene", Kind::dumpScene}, {"game", Kind::dumpGame},
            {"audio", Kind::dumpAudio}, {"host", Kind::dumpHost},   {"clock", Kind::dumpClock},
        };
        const char* usage = "dump state|scene|game|audio|host|clock";
        if (!expectArgs(1, usage)) return false;
        for (const auto& [name, kind] : kDumps) {
            // A quoted name matches no entry and ends in the error after the loop.
            if (!words_[1].quoted && words_[1].text == name) {
                c.kind = kind;
                return true;
            }
        }
        return fail("nothing to dump called '" + words_[1].text + "': " + usage);
    }

    std::vector<ScriptWord> words_;
    std::string error_;
};

}  // namespace

// A # starts a comment even directly after a word, so `run 1#x` yields `run` and `1`; inside
// quotes it is ordinary text. Earlier contents of `words` are dropped. When it returns false,
// `words` holds what came before the bad word.
bool splitScriptLine(std::string_view line, std::vector<ScriptWord>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        ScriptWord word;
        if (line[i] == '"') {
            ++i;
            word.quoted = true;
            if (!readQuoted(line, i, word.text, error)) return false;
            // Refuses text glued to a closing quote, such as "a"b, which could otherwise be read
            // as two words. A comment may follow directly.
            if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                error = "a string must be followed by a blank";
                return false;
            }
        } else {
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    error = "a quote inside a word; put the whole string in double quotes";
                    return false;
                }
                word.text += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

ParsedLine parseScriptLine(std::string_view line) {
    ParsedLine result;
    // Editors may start a file with a byte-order mark.
    if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    // Runs on the whole line before it is split, since the splitter copies single bytes and does
    // not check them itself. Comment text has to be valid as well.
    if (!engine::isValidUtf8(line)) {
        result.error = "the line is not valid UTF-8";
        return result;
    }
    if (line.find('\0') != std::string_view::npos) {
        result.error = "the line holds a NUL character";
        return result;
    }
    std::vector<ScriptWord> words;
    // The splitter writes its message straight into result.error, so the result can be returned as
    // it is.
    if (!splitScriptLine(line, words, result.error)) return result;
    return LineParser(std::move(words)).parse();
}

}  // namespace yomika::harness
