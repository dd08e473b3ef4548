#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ResourceManifest.h"

namespace yomika::testing {
namespace {

class Fonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

std::set<char32_t> charactersOfTheGame() {
    std::set<char32_t> out;
    for (auto text : japaneseTexts()) {
        // Line breaks are written as \n inside the quoted texts.
        for (size_t p; (p = text.find("\\n")) != std::string::npos;)
            text.erase(p, 2);
        for (char32_t c : decodeUtf8(text))
            if (c > 0x20) out.insert(c);
    }
    return out;
}

TEST_F(Fonts, TheGamesTextsAreFound) {
    ASSERT_TRUE(std::filesystem::exists(gameTextsDocument()))
        << "the shared documents must sit beside the source tree: " << sharedDir();
    auto chars = charactersOfTheGame();
    // The game's texts use a few hundred different characters, kana and kanji among them.
    EXPECT_GT(chars.size(), 300u);
    EXPECT_TRUE(chars.count(U'怨'));
    EXPECT_TRUE(chars.count(U'ヨ'));
    EXPECT_TRUE(chars.count(U'　'));
}

TEST_F(Fonts, EveryFontHasEveryCharacterOfTheGame) {
    auto chars = charactersOfTheGame();
    ASSERT_FALSE(chars.empty());
    for (auto& e : entriesOfKind("font")) {
        auto path = resourceDir() + "/" + e.name;
        TTF_Font* font = TTF_OpenFont(path.c_str(), 20);
        ASSERT_TRUE(font) << e.name << ": " << TTF_GetError();
        std::string missing;
        int count = 0;
        for (char32_t c : chars)
            if (!TTF_GlyphIsProvided32(font, c)) {
                ++count;
                if (count <= 20) missing += " U+" + std::to_string(static_cast<unsigned>(c));
            }
        EXPECT_EQ(count, 0) << e.name << " lacks" << missing;
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font, "ヨミカの怨念", &w, &h), 0);
        EXPECT_GT(w, 0);
        TTF_CloseFont(font);
    }
}

TEST_F(Fonts, LicencesTravelWithTheFonts) {
    for (auto& e : entriesOfKind("font")) {
        std::filesystem::path p(e.name);
        auto licence = std::filesystem::path(resourceDir()) / p.parent_path() /
                       ("LICENSE-" + p.stem().string() + ".txt");
        EXPECT_TRUE(std::filesystem::exists(licence)) << e.name << ": no " << licence;
    }
}

}  // namespace
}  // namespace yomika::testing
