/*
 * Tests the parser that turns one script line into a command or an error, without running
 * anything. A line has three outcomes: a command, an error message, or neither for blank and
 * comment lines. The tests go from those empty lines through command kinds, arguments and setting
 * values to refused lines and number ranges. Good lines mostly go through parseGood, which reports
 * a failure and hands back the command for closer checks. Limits that depend on the current clock
 * are not decided here but when the script runs.
 */
#include "harness/ScriptParser.h"

#include <gtest/gtest.h>

namespace yomika::harness::test {
namespace {

using Kind = ScriptCommand::Kind;

// Uses EXPECT because gtest's ASSERT macros return without a value and so need a void function. If
// the line is refused, the failure is recorded and a default command keeps the caller's checks
// from reading an empty optional.
ScriptCommand parseGood(const std::string& line) {
    const ParsedLine parsed = parseScriptLine(line);
    EXPECT_TRUE(parsed.ok()) << line << ": " << parsed.error;
    EXPECT_TRUE(parsed.command.has_value()) << line;
    return parsed.command.value_or(ScriptCommand{});
}

TEST(ScriptParser, BlankAndCommentLinesHoldNoCommand) {
    // An empty line is neither an error nor a command, so callers must test both before using
    // `command`.
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "#"}) {
        const ParsedLine parsed = parseScriptLine(line);
        EXPECT_TRUE(parsed.ok()) << line;
        EXPECT_FALSE(parsed.command) << line;
    }
}

TEST(ScriptParser, KindsOfEveryCommand) {
    // The sign picks the kind of a clock line: a bare number sets the clock, while + or - moves
    // it. The last rows cover surrounding blanks, a comment that starts right after an argument,
    // and a UTF-8 byte order mark, which is skipped so that it does not become part of the command
    // word.
    const std::pair<const char*, Kind> cases[] = {
        {"run 1", Kind::run},
        {"clock 1700000000", Kind::clockSet},
        {"clock +5", Kind::clockMove},
        {"clock -5", Kind::clockMove},
        {"tap 0.5 0.5", Kind::tap},
        {"down 0 0", Kind::down},
        {"move 1 1", Kind::move},
        {"up 0.2 0.3", Kind::up},
        {"drag 0 0 1 1 0.5", Kind::drag},
        {"back", Kind::back},
        {"background", Kind::background},
        {"foreground", Kind::foreground},
        {"away 3600", Kind::away},
        {"post levelUpEvent", Kind::post},
        {"set member true", Kind::set},
        {"host twitterWrite yes", Kind::hostAnswer},
        {"host token T S", Kind::hostToken},
        {"host finish", Kind::hostFinish},
        {"screenshot out.png", Kind::screenshot},
        {"dump state", Kind::dumpState},
        {"dump scene", Kind::dumpScene},
        {"dump game", Kind::dumpGame},
        {"dump audio", Kind::dumpAudio},
        {"dump host", Kind::dumpHost},
        {"dump clock", Kind::dumpClock},
        {"  run   2   # trailing comment", Kind::run},
        {"run 2# no blank before the comment", Kind::run},
        {"\xEF\xBB\xBFrun 1", Kind::run},
    };
    for (const auto& [line, kind] : cases)
        EXPECT_EQ(parseGood(line).kind, kind) << line;
}

TEST(ScriptParser, Arguments) {
    EXPECT_DOUBLE_EQ(parseGood("run 2.5").seconds, 2.5);
    EXPECT_DOUBLE_EQ(parseGood("run 0").seconds, 0);
    // One field serves three uses: the absolute time, the signed shift and the seconds away. The
    // kind tells them apart, and the sign of a shift is kept in the number.
    EXPECT_EQ(parseGood("clock 1700000000").clock, 1700000000);
    EXPECT_EQ(parseGood("clock +90").clock, 90);
    EXPECT_EQ(parseGood("clock -90").clock, -90);
    EXPECT_EQ(parseGood("away 60").clock, 60);

    // A command with a single point fills `from`; drag below also fills `to`.
    const ScriptCommand tap = parseGood("tap 0.25 0.75");
    EXPECT_DOUBLE_EQ(tap.from.x, 0.25);
    EXPECT_DOUBLE_EQ(tap.from.y, 0.75);

    const ScriptCommand drag = parseGood("drag 0.1 0.2 0.3 0.4 1.5");
    EXPECT_DOUBLE_EQ(drag.from.x, 0.1);
    EXPECT_DOUBLE_EQ(drag.from.y, 0.2);
    EXPECT_DOUBLE_EQ(drag.to.x, 0.3);
    EXPECT_DOUBLE_EQ(drag.to.y, 0.4);
    EXPECT_DOUBLE_EQ(drag.seconds, 1.5);

    // Event names keep their letter case. A # ends a bare word even with no blank before it, so it
    // cannot be part of an unquoted name.
    EXPECT_EQ(parseGood("post backGrounding").name, "backGrounding");
    EXPECT_EQ(parseGood("post backGrounding#comment").name, "backGrounding");
    EXPECT_DOUBLE_EQ(parseGood("run 3#comment").seconds, 3);

    const ScriptCommand answer = parseGood("host facebookLogin no");
    EXPECT_EQ(answer.name, "facebookLogin");
    // `yes` is false here because the line says no; a default-made command alone would not prove
    // that, hence the opposite answer below.
    EXPECT_FALSE(answer.yes);
    EXPECT_TRUE(parseGood("host facebookWrite yes").yes);

    // Quotes let an argument hold a blank, so the token stays one argument. The token lands in
    // `name` and its secret in `secret`.
    const ScriptCommand token = parseGood(R"(host token "to ken" s3cret)");
    EXPECT_EQ(token.name, "to ken");
    EXPECT_EQ(token.secret, "s3cret");

    EXPECT_EQ(parseGood(R"(screenshot "a b.png")").name, "a b.png");
}

TEST(ScriptParser, SetValues) {
    // The spelling alone picks the type: bare true and false are booleans, bare whole numbers are
    // 32-bit integers, and quoted text is a string.
    EXPECT_EQ(parseGood("set member true").value, SettingValue(true));
    EXPECT_EQ(parseGood("set member false").value, SettingValue(false));
    EXPECT_EQ(parseGood("set lv 15").value, SettingValue(std::int32_t{15}));
    // Both ends of the 32-bit range must parse without overflow; a parser that read 2147483648 as
    // an int and then negated it would fail on the lower one.
    EXPECT_EQ(parseGood("set t -2147483648").value, SettingValue(std::int32_t{INT32_MIN}));
    EXPECT_EQ(parseGood("set t 2147483647").value, SettingValue(std::int32_t{INT32_MAX}));
    EXPECT_EQ(parseGood(R"(set name "ヨミカ")").value, SettingValue(std::string("ヨミカ")));
    EXPECT_EQ(parseGood(R"(set s "")").value, SettingValue(std::string()));
    // Quoting keeps true from becoming a boolean, and in the next case keeps # from starting a
    // comment.
    EXPECT_EQ(parseGood(R"(set s "true")").value, SettingValue(std::string("true")));
    EXPECT_EQ(parseGood(R"(set s "# not a comment")").value,
              SettingValue(std::string("# not a comment")));
    EXPECT_EQ(parseGood(R"(set s "q\"b\\n\n\t\/\u00e9\ud83d\ude00")").value,
              SettingValue(std::string("q\"b\\n\n\t/é😀")));
    EXPECT_EQ(parseGood("set lv 3").name, "lv");
}

TEST(ScriptParser, BadLinesSayWhatIsWrong) {
    // The second entry is a fragment that the message must contain, so wording around it can
    // change freely. Commands are case-sensitive, which is why RUN is unknown. The words nan and
    // inf are refused although common number parsers accept them, and a lone + has no digits to
    // read.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1", "unknown command 'jump'"},
        {"RUN 1", "unknown command"},
        {"run", "missing argument"},
        {"run 1 2", "too many arguments"},
        {"run abc", "not a number of seconds"},
        {"run nan", "not a number of seconds"},
        {"run inf", "not a number of seconds"},
        {"clock", "missing argument"},
        {"clock 1.5", "whole number"},
        {"clock +", "whole number"},
        {"tap 0.5", "missing argument"},
        {"tap x 0.5", "window fraction"},
        {"drag 0 0 1 1", "missing argument"},
        {"back now", "too many arguments"},
        {"away 1.5", "whole number"},
        {"post", "missing argument"},
        {"set member", "missing argument"},
        {"set member yes", "not a value"},
        {"set lv 1.5", "not a value"},
        {R"(set "key" 1)", "a key cannot be a quoted string"},
        {R"(set s "open)", "unterminated string"},
        {R"(set s "bad\q")", "unknown escape"},
        {R"(set s "\u12")", "\\u escape"},
        {R"(set s "\ud800")", "surrogate"},
        {R"(set s "\u0000")", "NUL"},
        {R"(set s "a"b)", "followed by a blank"},
        {R"(set s a"b")", "quote inside a word"},
        {"host", "missing argument"},
        {"host twitterWrite maybe", "neither yes nor no"},
        {"host twitterWrite", "missing argument"},
        {"host token onlyone", "missing argument"},
        {"host finish now", "too many arguments"},
        {"host adsOn yes", "unknown host command"},
        {"screenshot", "missing argument"},
        {"dump", "missing argument"},
        {"dump everything", "nothing to dump called 'everything'"},
        {"\"run\" 1", "quoted"},
        {"run \xff", "UTF-8"},
    };
    // The length is given because a string_view made from a plain literal would stop at the NUL
    // and see the valid line "post a".
    const ParsedLine nul = parseScriptLine(std::string_view("post a\0b", 8));
    EXPECT_NE(nul.error.find("NUL"), std::string::npos) << nul.error;
    for (const auto& [line, message] : cases) {
        const ParsedLine parsed = parseScriptLine(line);
        EXPECT_FALSE(parsed.ok()) << line;
        // An error must come without a command, so a caller that looks at `command` alone cannot
        // run half a line.
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_NE(parsed.error.find(message), std::string::npos)
            << line << " gave: " << parsed.error;
    }
}

// Every number of every command against the ends of its range: just inside is accepted,
// just outside is refused with the range in the message, never clamped.
TEST(ScriptParser, EveryNumberOutsideItsRangeIsRefused) {
    // Both ends of a range are included. Touch points may lie up to a whole window outside, from
    // -1 to 2. The largest clock shifts are accepted at this stage whatever the clock shows,
    // because a line is parsed without knowing the current time.
    const char* const accepted[] = {
        "run 0",
        "run 3600",
        "drag 0 0 1 1 0",
        "drag 0 0 1 1 3600",
        "tap -1 2",
        "down 2 -1",
        "move 0 1",
        "up 1 0",
        "drag -1 -1 2 2 1",
        "away 0",
        "away 4294967295",
        "clock 0",
        "clock 2147483647",
        "clock +4294967295",
        "clock -4294967295",
        "set lv -2147483648",
        "set lv 2147483647",
    };
    for (const char* line : accepted) {
        const ParsedLine parsed = parseScriptLine(line);
        EXPECT_TRUE(parsed.ok() && parsed.command) << line << " gave: " << parsed.error;
    }
    // Values lie both just past a limit and far past it: 4294967296 is 2^32, one more than the
    // largest away, while 1e300 and 999999999999 would go wrong if converted to a narrower type
    // before the check.
    const std::pair<const char*, const char*> refused[] = {
        {"run 1e8", "0 to 3600 seconds"},
        {"run 3600.5", "0 to 3600 seconds"},
        {"run -1", "0 to 3600 seconds"},
        {"run 1e300", "0 to 3600 seconds"},
        {"drag 0 0 1 1 1e8", "0 to 3600 seconds"},
        {"drag 0 0 1 1 -0.5", "0 to 3600 seconds"},
        {"tap 2.5 0", "-1 to 2 window fractions"},
        {"tap 0 -1.5", "-1 to 2 window fractions"},
        {"down 1e300 0", "-1 to 2 window fractions"},
        {"move 0 3", "-1 to 2 window fractions"},
        {"up -2 0", "-1 to 2 window fractions"},
        {"drag 3 0 1 1 1", "-1 to 2 window fractions"},
        {"drag 0 0 1 -9 1", "-1 to 2 window fractions"},
        {"away -5", "0 to 4294967295 seconds"},
        {"away 4294967296", "0 to 4294967295 seconds"},
        {"away 999999999999", "0 to 4294967295 seconds"},
        {"clock 2147483648", "0 to 2147483647, the 32-bit clock"},
        {"clock 4294967296", "0 to 2147483647, the 32-bit clock"},
        {"clock 99999999999", "0 to 2147483647, the 32-bit clock"},
        {"clock +4294967296", "at most 4294967295 seconds either way"},
        {"clock -99999999999", "at most 4294967295 seconds either way"},
        {"set lv 2147483648", "a 32-bit integer"},
        {"set lv -2147483649", "a 32-bit integer"},
    };
    // The fragment is joined to the fixed words before it, so the range must directly follow "is
    // out of range (" in the message.
    for (const auto& [line, range] : refused) {
        const ParsedLine parsed = parseScriptLine(line);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_NE(parsed.error.find(std::string("is out of range (") + range), std::string::npos)
            << line << " gave: " << parsed.error;
    }
}

}  // namespace
}  // namespace yomika::harness::test
