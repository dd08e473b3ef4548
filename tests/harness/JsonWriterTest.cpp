/*
 * Checks the text that JsonWriter produces, both against exact expected strings and by reading it
 * back with JsonReader. The first two tests cover strings, well-formed and malformed; the rest
 * cover nesting, numbers and keys. Reading back matters because a string can look plausible and
 * still not be valid JSON.
 */
#include "engine/debug/JsonWriter.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/harness/Json.h"

namespace yomika::harness::test {
namespace {

using engine::JsonWriter;

TEST(JsonWriter, QuotesEscapesAndKeepsUtf8) {
    struct Case {
        std::string input;
        std::string quoted;
    };
    // The NUL case gives its length, 8, because a plain literal would end at the NUL. DEL (0x7f)
    // is expected as an escape although JSON lets it stand raw, while the slash is expected
    // unescaped.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"line\nfeed\ttab\rcr", "\"line\\nfeed\\ttab\\rcr\""},
        {"\b\f", "\"\\b\\f\""},
        {std::string("nul\0byte", 8), "\"nul\\u0000byte\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
        {"ヨミカ", "\"ヨミカ\""},
        {"emoji 😀", "\"emoji 😀\""},
        {"/", "\"/\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonWriter::quote(c.input), c.quoted) << c.input;
        const auto parsed = JsonReader::parse(c.quoted);
        ASSERT_TRUE(parsed) << c.quoted;
        EXPECT_EQ(parsed->string, c.input);
    }
}

TEST(JsonWriter, ReplacesMalformedUtf8) {
    // U+FFFD, the Unicode replacement character, in UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string inputs[] = {
        "\xff",              // never a UTF-8 byte
        "\x80",              // stray continuation
        "\xC0\xAF",          // overlong '/'
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xE3\x83",          // cut short
    };
    for (const std::string& input : inputs) {
        // The letters on both sides show that the damage stays local: after the cut-short E3 83,
        // the b must not be swallowed as the missing third byte.
        const std::string quoted = JsonWriter::quote("a" + input + "b");
        EXPECT_TRUE(JsonReader::parse(quoted)) << quoted;
        EXPECT_NE(quoted.find(replacement), std::string::npos) << quoted;
        EXPECT_EQ(quoted.front(), '"');
        EXPECT_EQ(quoted.substr(0, 2), "\"a");
        EXPECT_EQ(quoted.substr(quoted.size() - 2), "b\"");
    }
}

TEST(JsonWriter, NestsWithCommas) {
    JsonWriter out;
    out.beginObject()
        .member("a", 1)
        .key("list")
        .beginArray()
        .value(true)
        .null()
        .beginObject()
        .endObject()
        .beginArray()
        .endArray()
        .value("x")
        .endArray()
        .member("b", false)
        .endObject();
    EXPECT_EQ(out.text(), R"({"a":1,"list":[true,null,{},[],"x"],"b":false})");
    EXPECT_TRUE(JsonReader::parse(out.text()));
}

TEST(JsonWriter, WritesNumbersJsonCanHold) {
    struct Case {
        double value;
        const char* text;
    };
    // Fractions are rounded to six decimals and lose trailing zeros: 0.85f widened to double is
    // about 0.85000002, which gives 0.85, and 1/60 gives 0.016667. What rounds to zero loses its
    // sign too, so -1e-9 gives 0. JSON has no NaN or infinity, hence null.
    const Case cases[] = {
        {0, "0"},
        {2.0, "2"},
        {-3.5, "-3.5"},
        {static_cast<double>(0.85f), "0.85"},
        {1.0 / 60.0, "0.016667"},
        {-0.0, "0"},
        {-1e-9, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        JsonWriter out;
        out.value(c.value);
        EXPECT_EQ(out.text(), c.text) << c.value;
    }
    // These integers need more than the 53 bits a double holds exactly, so writing them through
    // the double path would change their digits.
    JsonWriter big;
    big.beginArray()
        .value(std::numeric_limits<std::int64_t>::min())
        .value(std::numeric_limits<std::uint64_t>::max())
        .endArray();
    EXPECT_EQ(big.text(), "[-9223372036854775808,18446744073709551615]");
}

TEST(JsonWriter, KeysAreEscapedToo) {
    JsonWriter out;
    out.beginObject().member("we\"ird\n", "v").endObject();
    const auto parsed = JsonReader::parse(out.text());
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["we\"ird\n"].string, "v");
}

}  // namespace
}  // namespace yomika::harness::test
