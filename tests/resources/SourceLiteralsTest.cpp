/*
 * Checks the literal scanner on small sources held in the tests, then on the real source tree. The
 * first tests compare decoded text and starting lines, the next feeds malformed sources that must
 * throw, and the last reads a whole folder from disk.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "SourceLiterals.h"

namespace yomika::testing {
namespace {

// Drops file and line, so one vector comparison covers the number, order and text of the literals.
std::vector<std::string> texts(std::string_view source) {
    std::vector<std::string> out;
    for (const SourceLiteral& literal : stringLiterals(source, "case.cpp"))
        out.push_back(literal.text);
    return out;
}

TEST(SourceLiterals, ReadTheStringsAsTheProgramHoldsThem) {
    const struct {
        // Mostly raw strings, so escapes reach the scanner undecoded, while the compiler decodes
        // those in the expected texts: \x41 and \101 must both come out as A.
        const char* source;
        std::vector<std::string> texts;
    } cases[] = {
        {R"(Label::create("ヨミカの怨念", "HGRMB.TTC");)", {"ヨミカの怨念", "HGRMB.TTC"}},
        {R"(f("a\nb\t\"c\"\\ \x41\101\u30e8\U0001F600 \?");)",
         {"a\nb\t\"c\"\\ AA\xE3\x83\xA8\xF0\x9F\x98\x80 ?"}},
        {"x = \"one\"  // \"not this\"\n  /* \"nor this\" */ \"line\";", {"oneline"}},
        {"const char* t = \"霊障\"\n    \"アルバム\";", {"霊障アルバム"}},
        {R"(a("x"); b("y");)", {"x", "y"}},
        {"s = R\"(raw \\n \"quoted\")\" ; t = u8R\"tag(a)\"b)tag\";",
         {"raw \\n \"quoted\"", "a)\"b"}},
        {R"(u8"u8" u"u" U"U" L"L")", {"u8uUL"}},
        {R"(c = '"'; d = '\''; e = u8'x'; f("after");)", {"after"}},
        {R"(n = 1'000'000; g("after");)", {"after"}},
        {"#include \"game/x.h\"\n#define PICTURE \"logo.png\"\n", {"logo.png"}},
        {"ab(\"line \\\ncontinued\");", {"line continued"}},
        {R"(numbered("doll%d.png", 3);)", {"doll%d.png"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(c.source), c.texts) << c.source;
}

TEST(SourceLiterals, TellWhereEachStarts) {
    const auto literals = stringLiterals("\n/*\n\n*/ a(\"x\");\nb(R\"(1\n2)\" \"y\");\n", "f.cpp");
    // Stops here on a wrong count, before the indexing below.
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0].line, 4);
    EXPECT_EQ(literals[1].line, 5);
    EXPECT_EQ(literals[1].text, "1\n2y");
    EXPECT_EQ(literals[1].file, "f.cpp");
}

TEST(SourceLiterals, RefuseWhatNoCompilerTakes) {
    for (const char* source :
         {"a(\"open", "a(\"open\n\")", "/* open", "c = 'x", R"(a("\q"))", R"(a("\x"))",
          R"(a("\u30"))", R"(a("\ud800"))", "R\"(open", "R\"delimiter-far-too-long(x)\""})
        EXPECT_THROW((void)stringLiterals(source, "bad.cpp"), std::runtime_error) << source;
}

TEST(SourceLiterals, FindTheGamesSources) {
    const auto literals = literalsUnder({"game"});
    // A low bound, so that adding or removing a few strings in the game does not break the test.
    EXPECT_GT(literals.size(), 100u);
    EXPECT_THROW((void)literalsUnder({"no-such-folder"}), std::runtime_error);
}

}  // namespace
}  // namespace yomika::testing
