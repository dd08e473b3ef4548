/*
 * Checks how text is split into lines of a given width and how the UTF-8 under it is decoded.
 * Table rows go through one parameterized test that compares exact lines, while a second test runs
 * a longer text at several widths and checks what must hold at each of them. Both measure with
 * countChars, so a width is a number of characters and no font is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace {

using engine::breakLines;

// Every character is one unit wide.
float countChars(std::string_view text) {
    // Counts decoded characters, not bytes: "あいう" is nine bytes long but measures 3.
    return static_cast<float>(engine::utf8Chars(text).size());
}

struct BreakCase {
    const char* name;
    const char* text;
    // At 0 nothing wraps and only newlines split the text.
    float width;
    std::vector<std::string> lines;
};

class BreakLinesTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakLinesTest, BreaksAsExpected) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(breakLines(c.text, c.width, countChars), c.lines);
}

// In periodMovesPreviousDown three characters fill the first line, but 。 may not start the next
// one, so う goes down with it: "あい", "う。え", "お". At width 1 no character can be spared, so the
// marks hang past the width instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakLinesTest,
    ::testing::Values(
        BreakCase{"fits", "あいう", 3, {"あいう"}},
        BreakCase{"anyCharacter", "あいうえお", 3, {"あいう", "えお"}},
        BreakCase{"noWrapWidth", "あいうえお", 0, {"あいうえお"}},
        BreakCase{"newlines", "あ\nいう\n", 0, {"あ", "いう", ""}},
        BreakCase{"newlineAndWrap", "あいうえ\nお", 3, {"あいう", "え", "お"}},
        BreakCase{"emptyText", "", 3, {""}},
        BreakCase{"windowsLineEnds", "あ\r\nい", 0, {"あ", "い"}},
        BreakCase{"periodMovesPreviousDown", "あいう。えお", 3, {"あい", "う。え", "お"}},
        BreakCase{"twoClosersMoveDown", "あいう」。え", 3, {"あい", "う」。", "え"}},
        BreakCase{"longVowelMarkKeptOff", "あいうーえ", 3, {"あい", "うーえ"}},
        BreakCase{"openingBracketMovesDown", "あい「うえ」", 3, {"あい", "「う", "え」"}},
        BreakCase{"punctuationHangsWhenNothingMoves", "あ。。。い", 1, {"あ。。。", "い"}},
        BreakCase{"asciiBreaksAnywhere", "abcdef", 4, {"abcd", "ef"}},
        BreakCase{"fullWidthSpaceIsAcharacter", "次の　後", 2, {"次の", "　後"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BreakLines, EveryCharacterLandsInOneLineInOrder) {
    const std::string text = "今日は、とても良い天気です。「明日も」晴れるでしょう！\n二行目。";
    for (float width : {1.0f, 2.0f, 3.0f, 5.0f, 8.0f}) {
        const auto lines = breakLines(text, width, countChars);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_FALSE(lines[i].starts_with("。") || lines[i].starts_with("、") ||
                         lines[i].starts_with("！"))
                << "width " << width << " line " << i << ": " << lines[i];
            joined += lines[i];
        }
        std::string expected = text;
        // The break consumes the text's single newline; every other character must survive.
        expected.erase(expected.find('\n'), 1);
        EXPECT_EQ(joined, expected) << "width " << width;
    }
}

TEST(Utf8, SplitsCharactersAndSurvivesBadBytes) {
    const auto chars = engine::utf8Chars("aあ😀");
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[1].codePoint, U'あ');
    EXPECT_EQ(chars[1].offset, 1u);
    EXPECT_EQ(chars[2].codePoint, U'😀');
    EXPECT_EQ(chars[2].length, 4u);

    // A cut-off three-byte character and a stray continuation byte: one U+FFFD per byte.
    const auto bad = engine::utf8Chars(
        "\xE3\x81"
        "a\x80");
    // The literal is in two pieces because \x takes in every hex digit after it, so the 'a' would
    // join the escape.
    ASSERT_EQ(bad.size(), 4u);
    EXPECT_EQ(bad[0].codePoint, 0xFFFDu);
    EXPECT_EQ(bad[2].codePoint, U'a');
    EXPECT_EQ(bad[3].codePoint, 0xFFFDu);
    EXPECT_EQ(engine::utf8Encode(U'。'), "。");
}

}  // namespace
