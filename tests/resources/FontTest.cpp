#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "SourceLiterals.h"
#include "engine/media/BitmapFont.h"
#include "engine/text/Utf8.h"
#include "tests/support/BuiltResources.h"

namespace yomika::testing {
namespace {

using test::builtResourceDir;
using test::entriesOfKind;

class Fonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

bool holdsNonAscii(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Where a character is first met in the game's texts ("game/x.cpp:12"), for every character
// the game can show. The texts are the string literals under game/ that hold a character
// beyond ASCII: names of files, keys and events are plain ASCII, and every text a player reads
// holds Japanese. A %d (or %i, %u) in a text prints a number, so the digits and the minus
// sign count as well; the text's own characters count too, whether it is a format or not.
std::map<char32_t, std::string> charactersOfTheGame() {
    std::map<char32_t, std::string> out;
    for (const SourceLiteral& text : literalsUnder({"game"})) {
        if (!holdsNonAscii(text.text)) continue;
        const std::string where = text.file.string() + ":" + std::to_string(text.line);
        if (!engine::isValidUtf8(text.text)) {
            ADD_FAILURE() << where << ": a text that is not UTF-8";
            continue;
        }
        const auto keep = [&](char32_t c) {
            if (c > 0x20) out.emplace(c, where);
        };
        for (const engine::Utf8Char& c : engine::utf8Chars(text.text))
            keep(c.codePoint);
        for (std::size_t at = text.text.find('%'); at != std::string::npos;
             at = text.text.find('%', at + 1)) {
            std::size_t conversion = at + 1;
            while (conversion < text.text.size() &&
                   std::string_view("-+ #0123456789.hlLjzt").find(text.text[conversion]) !=
                       std::string_view::npos)
                ++conversion;
            if (conversion < text.text.size() &&
                std::string_view("diu").find(text.text[conversion]) != std::string_view::npos) {
                for (char32_t digit = U'0'; digit <= U'9'; ++digit)
                    keep(digit);
                keep(U'-');
            }
        }
    }
    return out;
}

std::string codePoint(char32_t c) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    return std::string(hex) + " " + engine::utf8Encode(c);
}

TEST_F(Fonts, TheGamesTextsAreFound) {
    const auto chars = charactersOfTheGame();
    // Characters of the head-up display's texts: its title, the level and the gauges.
    for (char32_t c : {U'ヨ', U'怨', U'念', U'世', U'話', U'：', U'　', U'％', U'0', U'9'})
        EXPECT_TRUE(chars.count(c)) << codePoint(c) << " is not among the game's texts";
    EXPECT_GT(chars.size(), 80u) << "the game's texts use more than eighty characters";
}

// The desktop's fonts and the browser's, cut down to the game's characters.
std::vector<std::filesystem::path> everyFontFile(const std::string& name) {
    return {builtResourceDir() / name, test::builtWebResourceDir() / name};
}

TEST_F(Fonts, EveryFontHasEveryCharacterOfTheGame) {
    const auto chars = charactersOfTheGame();
    ASSERT_FALSE(chars.empty());
    for (auto& e : entriesOfKind("font"))
        for (const auto& path : everyFontFile(e.name)) {
            SCOPED_TRACE(path.string());
            TTF_Font* font = TTF_OpenFont(path.c_str(), 20);
            ASSERT_TRUE(font) << e.name << ": " << TTF_GetError();
            std::string missing;
            int count = 0;
            for (const auto& [c, where] : chars)
                if (!TTF_GlyphIsProvided32(font, c)) {
                    ++count;
                    if (count <= 20) missing += "\n  " + codePoint(c) + " (" + where + ")";
                }
            EXPECT_EQ(count, 0) << e.name << " lacks" << missing;
            int w = 0, h = 0;
            EXPECT_EQ(TTF_SizeUTF8(font, "ヨミカの怨念", &w, &h), 0);
            EXPECT_GT(w, 0);
            TTF_CloseFont(font);
        }
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface rendered(const std::filesystem::path& path, const char* text) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
    if (!font) return Surface(nullptr, SDL_FreeSurface);
    Surface s(TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
    TTF_CloseFont(font);
    return s;
}

// Every character of the game, thirty to a line.
std::vector<std::string> linesOfEveryCharacter() {
    std::vector<std::string> lines;
    int onLine = 0;
    for (const auto& [c, where] : charactersOfTheGame()) {
        if (onLine++ % 30 == 0) lines.emplace_back();
        lines.back() += engine::utf8Encode(c);
    }
    return lines;
}

// The browser's fonts hold a small part of each face and draw it as the whole face does: the
// same outlines, the same hinting, the same advances.
TEST_F(Fonts, TheBrowsersFontsAreSmallAndDrawAsTheWholeFaces) {
    for (auto& e : entriesOfKind("font")) {
        SCOPED_TRACE(e.name);
        const auto whole = builtResourceDir() / e.name, cut = test::builtWebResourceDir() / e.name;
        ASSERT_TRUE(std::filesystem::exists(cut));
        EXPECT_LT(std::filesystem::file_size(cut) * 10, std::filesystem::file_size(whole));
        for (const std::string& text : linesOfEveryCharacter()) {
            Surface a = rendered(whole, text.c_str()), b = rendered(cut, text.c_str());
            ASSERT_TRUE(a && b) << TTF_GetError();
            ASSERT_EQ(a->w, b->w) << text;
            ASSERT_EQ(a->h, b->h) << text;
            ASSERT_EQ(a->format->format, b->format->format);
            bool same = true;
            for (int y = 0; y < a->h && same; ++y)
                same = std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                                   static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                                   static_cast<std::size_t>(a->w) * 4) == 0;
            EXPECT_TRUE(same) << text << " draws otherwise";
        }
    }
}

// Whatever a typewriter label may be given beyond the game's own texts: the kana and the
// full-width forms.
std::vector<char32_t> kanaAndFullWidthForms() {
    std::vector<char32_t> out;
    for (auto [first, last] : {std::pair<char32_t, char32_t>{U'ぁ', U'ゖ'},
                               {U'゛', U'ゟ'},
                               {U'ァ', U'ヿ'},
                               {U'！', U'～'}})
        for (char32_t c = first; c <= last; ++c)
            out.push_back(c);
    return out;
}

TEST_F(Fonts, EveryBitmapFontHasEveryCharacterOfTheGameOnItsSheet) {
    const auto chars = charactersOfTheGame();
    ASSERT_FALSE(chars.empty());
    for (auto& e : entriesOfKind("bitmapfont")) {
        const auto font =
            engine::BitmapFont::parse(test::readFile(builtResourceDir() / e.name), e.name);
        ASSERT_TRUE(font) << e.name;
        std::string missing;
        int count = 0;
        const auto lacks = [&](char32_t c, const std::string& where) {
            if (font->glyph(c)) return;
            ++count;
            if (count <= 20) missing += "\n  " + codePoint(c) + " (" + where + ")";
        };
        for (const auto& [c, where] : chars)
            lacks(c, where);
        for (char32_t c : kanaAndFullWidthForms())
            lacks(c, "kana and full-width forms");
        EXPECT_EQ(count, 0) << e.name << " lacks" << missing;

        // Every glyph lies on its sheet, and the sheet is as large as the .fnt says.
        SDL_Surface* sheet = IMG_Load((builtResourceDir() / e.sheet).c_str());
        ASSERT_TRUE(sheet) << e.sheet << ": " << IMG_GetError();
        EXPECT_EQ(sheet->w, font->scaleW()) << e.sheet;
        EXPECT_EQ(sheet->h, font->scaleH()) << e.sheet;
        SDL_FreeSurface(sheet);
        for (const auto& [c, where] : chars) {
            const engine::BitmapFont::Glyph* glyph = font->glyph(c);
            if (!glyph) continue;
            EXPECT_TRUE(glyph->x >= 0 && glyph->y >= 0 &&
                        glyph->x + glyph->width <= font->scaleW() &&
                        glyph->y + glyph->height <= font->scaleH())
                << codePoint(c) << " lies off the sheet";
            EXPECT_GT(glyph->xAdvance, 0) << codePoint(c);
        }
        // A kanji has ink; a space has none but moves the pen.
        ASSERT_TRUE(font->glyph(U'霊'));
        EXPECT_GT(font->glyph(U'霊')->width, 8);
        EXPECT_GT(font->lineHeight(), 0);
    }
}

TEST_F(Fonts, LicencesTravelWithTheFonts) {
    std::vector<test::ResourceEntry> fonts = entriesOfKind("font");
    for (auto& e : entriesOfKind("bitmapfont"))
        fonts.push_back(e);
    for (auto& e : fonts) {
        std::filesystem::path p(e.name);
        auto licence =
            builtResourceDir() / p.parent_path() / ("LICENSE-" + p.stem().string() + ".txt");
        EXPECT_TRUE(std::filesystem::exists(licence)) << e.name << ": no " << licence;
    }
}

}  // namespace
}  // namespace yomika::testing
