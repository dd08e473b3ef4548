/*
 * Exercises the JSON reader with which other tests read back output. One test parses a single
 * document holding a value of each kind and walks the resulting tree; the other expects an empty
 * optional for malformed texts. The result is dereferenced after ASSERT_TRUE, since a refused text
 * leaves no value to read.
 */
#include <gtest/gtest.h>

#include "tests/harness/Json.h"

namespace yomika::harness::test {
namespace {

TEST(JsonReader, ReadsEveryKindOfValue) {
    const auto parsed =
        JsonReader::parse(R"( {"n":-1.5e2,"big":18446744073709551615,"t":true,"f":false,"z":null,)"
                          R"("s":"\u30e8\ud83d\ude00\n","a":[1,[],{}],"o":{"k":"v"}} )");
    ASSERT_TRUE(parsed);
    const Json& j = *parsed;
    EXPECT_EQ(j.type, Json::Type::object);
    EXPECT_EQ(j["n"].number, -150);
    // 2^64 - 1 has no exact double; the reader's conversion and this literal both round to 2^64,
    // so they compare equal.
    EXPECT_EQ(j["big"].number, 18446744073709551615.0);
    EXPECT_TRUE(j["t"].boolean);
    EXPECT_EQ(j["f"].type, Json::Type::boolean);
    EXPECT_FALSE(j["f"].boolean);
    EXPECT_TRUE(j["z"].isNull());
    EXPECT_EQ(j["s"].string, "ヨ😀\n");
    ASSERT_EQ(j["a"].array.size(), 3u);
    EXPECT_EQ(j["a"][0].number, 1);
    EXPECT_EQ(j["a"][1].type, Json::Type::array);
    EXPECT_EQ(j["a"][2].type, Json::Type::object);
    EXPECT_EQ(j["o"]["k"].string, "v");
    EXPECT_FALSE(j.has("missing"));
    EXPECT_THROW((void)j["missing"], std::runtime_error);
}

TEST(JsonReader, RefusesWhatOutsideToolsRefuse) {
    const char* const refused[] = {
        "",
        "{} {}",              // two values
        "{\"a\":1,\"a\":2}",  // a key twice
        "[1,]",               // trailing comma
        "01",                 // leading zero
        "\"tab\there\"",      // raw control character
        "\"\xff\"",           // never a UTF-8 byte
        "\"\xC0\xAF\"",       // overlong '/'
        "\"\xED\xA0\x80\"",   // an encoded surrogate
        "\"\xE3\x83\"",       // cut short
        "\"\\ud800\"",        // an escaped lone surrogate
        "{'a':1}",            // not JSON quotes
        "[1] // comment",
    };
    // EXPECT rather than ASSERT, so one text wrongly accepted does not hide the others.
    for (const char* text : refused)
        EXPECT_FALSE(JsonReader::parse(text)) << text;
}

}  // namespace
}  // namespace yomika::harness::test
