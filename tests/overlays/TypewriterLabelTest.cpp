#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "backend/headless/NullRenderer.h"
#include "engine/core/Log.h"
#include "engine/text/Utf8.h"
#include "game/overlays/LabelAttributedBMFont.h"
#include "game/overlays/MultiByteString.h"

namespace overlaytest {
namespace {

using engine::Color3B;
using engine::RefPtr;
using engine::Sprite;
using yomika::LabelAttributedBMFont;

constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kRed{220, 30, 30};
constexpr Color3B kBlue{40, 60, 230};
constexpr const char* kFont = LabelAttributedBMFont::kDefaultFontFile;

// The overlays' running scene with frames that are drawn (headless), so that the engine counts
// them: the label's reveal follows that count.
class TypewriterLabelTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        director_->setRenderer(&renderer_);
    }

    RefPtr<LabelAttributedBMFont> addLabel(const std::string& text) {
        RefPtr<LabelAttributedBMFont> label = LabelAttributedBMFont::create(text, kFont);
        EXPECT_TRUE(label) << text;
        if (label) scene_->addChild(label);
        return label;
    }

    // The tables below lean on characters the game's texts never use, so the font lacks them.
    static void assertTheFontLacksTheStrangers() {
        RefPtr<LabelAttributedBMFont> probe = LabelAttributedBMFont::create("", kFont);
        ASSERT_TRUE(probe);
        for (char32_t c : {U'é', U'Ä', U'鬱', U'👻'})
            ASSERT_FALSE(probe->font().glyph(c))
                << engine::utf8Encode(c) << " is in the font now: take another character";
    }

    static int visibleGlyphs(const LabelAttributedBMFont& label) {
        const auto& glyphs = label.glyphSprites();
        return static_cast<int>(
            std::count_if(glyphs.begin(), glyphs.end(), [](Sprite* g) { return g->isVisible(); }));
    }

    // Whether the next frame advances the reveal: the count of frames drawn before it is a
    // multiple of the cycle (a cycle of 0 is taken as 1).
    bool nextFrameAdvances(std::uint32_t cycle) const {
        return director_->framesDrawn() % std::max<std::uint32_t>(cycle, 1) == 0;
    }

    // Runs frames up to and including the next advancing one; the glyphs shown may change on
    // that frame only. Returns the frames run.
    int untilAdvanced(const LabelAttributedBMFont& label) {
        int run = 0;
        for (;;) {
            const bool advances = nextFrameAdvances(label.getDispCycle());
            const int before = visibleGlyphs(label);
            director_->step(kFrame);
            ++run;
            if (advances) return run;
            EXPECT_EQ(visibleGlyphs(label), before) << "changed on a frame that does not advance";
        }
    }

    engine::NullRenderer renderer_;
};

// One text with its reveal settings and what each advancing frame shows after the layout.
struct RevealCase {
    const char* name;
    std::string text;
    std::uint32_t cycle;
    std::uint32_t speed;
    std::size_t glyphs;
    std::vector<int> shown;          // visible glyphs after each advancing frame
    std::vector<bool> allDisplayed;  // isAllCharDisplayed after each advancing frame
    std::uint32_t finalIndex;
};

TEST_F(TypewriterLabelTest, RevealsOneStepOnEveryCycleOfFramesDrawn) {
    const std::vector<RevealCase> cases = {
        // No glyph: the first advancing frame ends the reveal at 0.
        {"empty", "", 5, 1, 0, {0, 0}, {true, true}, 0},
        // Defaults: nothing, then one, two and three; done on the frame that shows the third.
        {"three kana", "あいう", 5, 1, 3, {0, 1, 2, 3, 3}, {false, false, false, true, true}, 3},
        // Two a step on two lines (the line break has no glyph): done a step early.
        {"speed two", "ab\nc", 5, 2, 3, {0, 2, 3}, {false, true, true}, 3},
        // A cycle of 0 advances on every frame, as a cycle of 1 does.
        {"cycle zero", "霊障", 0, 1, 2, {0, 1, 2}, {false, false, true}, 2},
        {"cycle one", "霊障", 1, 1, 2, {0, 1, 2}, {false, false, true}, 2},
        // A speed of 0 never moves.
        {"speed zero", "あ", 3, 0, 1, {0, 0, 0}, {false, false, false}, 0},
        // 鬱 is not in the font: it gets no glyph, and the reveal counts glyphs.
        {"missing glyph", "あ鬱い", 5, 1, 2, {0, 1, 2}, {false, false, true}, 2},
        // Two- and four-byte characters the font lacks, the same.
        {"two and four bytes", "é霊👻障", 2, 1, 2, {0, 1, 2}, {false, false, true}, 2},
    };
    assertTheFontLacksTheStrangers();
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<LabelAttributedBMFont> label = addLabel(c.text);
        ASSERT_TRUE(label);
        ASSERT_EQ(label->glyphSprites().size(), c.glyphs);
        label->setDispCycle(c.cycle);
        label->setDispSpeed(c.speed);
        EXPECT_EQ(label->getDispCycle(), c.cycle);
        EXPECT_EQ(visibleGlyphs(*label), 0);
        for (std::size_t step = 0; step < c.shown.size(); ++step) {
            const int run = untilAdvanced(*label);
            // The first advancing frame comes within a cycle of the layout.
            if (step == 0) {
                EXPECT_LE(run, static_cast<int>(std::max<std::uint32_t>(c.cycle, 1)));
            }
            EXPECT_EQ(visibleGlyphs(*label), c.shown[step]) << "advancing frame " << step + 1;
            EXPECT_EQ(label->getIsAllCharDisplayed(), c.allDisplayed[step])
                << "advancing frame " << step + 1;
        }
        EXPECT_EQ(label->getDispIndex(), c.finalIndex);
        label->removeFromParent();
    }
}

TEST_F(TypewriterLabelTest, RevealRunsOnlyOnTheRunningScreenAndShowsAgainWhatWasHidden) {
    RefPtr<LabelAttributedBMFont> offScreen = LabelAttributedBMFont::create("あいう", kFont);
    ASSERT_TRUE(offScreen);
    frames(30);
    EXPECT_EQ(offScreen->getDispIndex(), 0u);
    EXPECT_EQ(visibleGlyphs(*offScreen), 0);

    RefPtr<LabelAttributedBMFont> label = addLabel("あいう");
    label->setDispCycle(1);
    for (int i = 0; i < 3; ++i)
        untilAdvanced(*label);
    EXPECT_EQ(visibleGlyphs(*label), 2);
    // A glyph hidden by hand within the reach of the reveal comes back on the next step.
    label->glyphSprites()[0]->setVisible(false);
    untilAdvanced(*label);
    EXPECT_TRUE(label->glyphSprites()[0]->isVisible());
    // A reach set past the glyphs shows nothing more and is brought back to the end.
    label->initKeyWordsVisualInfo();
    label->setDispIndex(1000);
    untilAdvanced(*label);
    EXPECT_EQ(visibleGlyphs(*label), 0);
    EXPECT_EQ(label->getDispIndex(), 3u);
    EXPECT_TRUE(label->getIsAllCharDisplayed());
}

TEST_F(TypewriterLabelTest, ShowsEverythingAtOnceAndResets) {
    RefPtr<LabelAttributedBMFont> label = addLabel("霊障が\n追加");
    label->dispAllCharacters();
    EXPECT_EQ(label->getDispIndex(), 5u);
    EXPECT_EQ(visibleGlyphs(*label), 5);
    EXPECT_TRUE(label->getIsAllCharDisplayed());
    EXPECT_EQ(label->getVisibleString(), "霊障が\n追加");

    label->initKeyWordsVisualInfo();
    EXPECT_EQ(label->getDispIndex(), 0u);
    EXPECT_EQ(visibleGlyphs(*label), 0);
    EXPECT_FALSE(label->getIsAllCharDisplayed());
    EXPECT_EQ(label->getVisibleString(), "");

    // Half-way: the characters shown, with the line break between them.
    label->setDispCycle(1);
    for (int i = 0; i < 5; ++i)
        untilAdvanced(*label);
    EXPECT_EQ(visibleGlyphs(*label), 4);
    EXPECT_EQ(label->getVisibleString(), "霊障が\n追");
    // A glyph hidden by hand is left out; a character the font lacks is never shown.
    label->glyphSprites()[1]->setVisible(false);
    EXPECT_EQ(label->getVisibleString(), "霊が\n追");
    label->setString("あ鬱い");
    label->dispAllCharacters();
    EXPECT_EQ(label->getVisibleString(), "あい");
}

TEST_F(TypewriterLabelTest, AKeywordOnTwoLinesIsFoundWithoutTheLineBreak) {
    RefPtr<LabelAttributedBMFont> label = addLabel("霊障アルバムに追加された。\nまた霊障だ。");
    ASSERT_EQ(label->glyphSprites().size(), 19u);
    label->addKeyWord("霊障", kRed, 1.5f);
    const yomika::KeywordData* data = label->keywordData("霊障");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getFontColor(), kRed);
    EXPECT_FLOAT_EQ(data->getFontScale(), 1.5f);
    const auto& found = data->getKeyWordIndexes();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->getStartIndex(), 0u);
    EXPECT_EQ(found[0]->getEndIndex(), 2u);
    EXPECT_EQ(found[1]->getStartIndex(), 15u);
    EXPECT_EQ(found[1]->getEndIndex(), 17u);

    const auto& glyphs = label->glyphSprites();
    const std::vector<RefPtr<Sprite>> sprites = label->getCharSpriteFromKeyword("霊障");
    ASSERT_EQ(sprites.size(), 4u);
    const std::vector<std::size_t> styled = {0, 1, 15, 16};
    for (std::size_t k = 0; k < styled.size(); ++k)
        EXPECT_EQ(sprites[k].get(), glyphs[styled[k]]);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const bool keyword = std::find(styled.begin(), styled.end(), i) != styled.end();
        EXPECT_EQ(glyphs[i]->color(), keyword ? kRed : kWhite) << "glyph " << i;
        EXPECT_FLOAT_EQ(glyphs[i]->scaleX(), keyword ? 1.5f : 1.0f) << "glyph " << i;
        EXPECT_FALSE(glyphs[i]->isVisible()) << "glyph " << i;
    }
    // The second line's 霊障 sits on the second line.
    EXPECT_LT(glyphs[15]->position().y, glyphs[0]->position().y);
}

TEST_F(TypewriterLabelTest, AnotherKeywordRestartsTheRevealAndTheLaterKeywordWins) {
    RefPtr<LabelAttributedBMFont> label = addLabel("霊障アルバムに追加された。\nまた霊障だ。");
    label->addKeyWord("霊障", kRed, 1.5f);
    label->dispAllCharacters();

    label->addKeyWord("障ア", kBlue, 2.0f);
    EXPECT_EQ(label->getDispIndex(), 0u);
    EXPECT_EQ(visibleGlyphs(*label), 0);
    EXPECT_FALSE(label->getIsAllCharDisplayed());
    // The first keyword still has exactly its two occurrences and its four glyphs.
    EXPECT_EQ(label->keywordData("霊障")->getKeyWordIndexes().size(), 2u);
    EXPECT_EQ(label->getCharSpriteFromKeyword("霊障").size(), 4u);
    EXPECT_EQ(label->getCharSpriteFromKeyword("障ア").size(), 2u);
    const auto& glyphs = label->glyphSprites();
    EXPECT_EQ(glyphs[0]->color(), kRed);
    EXPECT_EQ(glyphs[1]->color(), kBlue);  // both style it; the later one wins
    EXPECT_FLOAT_EQ(glyphs[1]->scaleX(), 2.0f);
    EXPECT_EQ(glyphs[2]->color(), kBlue);

    // Adding 霊障 again replaces its look and moves it last: now it wins.
    label->addKeyWord("霊障", kRed, 1.2f);
    EXPECT_EQ(glyphs.size(), 19u);
    EXPECT_EQ(label->glyphSprites()[1]->color(), kRed);
    EXPECT_FLOAT_EQ(label->glyphSprites()[1]->scaleX(), 1.2f);
    EXPECT_EQ(label->getCharSpriteFromKeyword("霊障").size(), 4u);

    // Removing leaves the look until the text is laid out again.
    label->removeKeyWord("霊障");
    EXPECT_TRUE(label->getCharSpriteFromKeyword("霊障").empty());
    EXPECT_EQ(label->glyphSprites()[0]->color(), kRed);
    label->setString("霊障アルバム");
    EXPECT_EQ(label->glyphSprites()[0]->color(), kWhite);
    EXPECT_EQ(label->glyphSprites()[1]->color(), kBlue);
}

TEST_F(TypewriterLabelTest, KeywordsThatAreAbsentUnknownEmptyOrALineBreak) {
    RefPtr<LabelAttributedBMFont> label = addLabel("ヨミカの世話");
    label->addKeyWord("霊障", kRed, 1.5f);
    ASSERT_TRUE(label->keywordData("霊障"));
    EXPECT_TRUE(label->keywordData("霊障")->getKeyWordIndexes().empty());
    for (Sprite* glyph : label->glyphSprites()) {
        EXPECT_EQ(glyph->color(), kWhite);
        EXPECT_FLOAT_EQ(glyph->scaleX(), 1.0f);
    }
    EXPECT_TRUE(label->getCharSpriteFromKeyword("never added").empty());
    label->addKeyWord("", kBlue, 2.0f);
    EXPECT_TRUE(label->keywordData("")->getKeyWordIndexes().empty());

    // A line break is refused: no entry, no new layout, one debug line.
    label->dispAllCharacters();
    engine::setLogLevel(engine::LogLevel::debug);
    ::testing::internal::CaptureStderr();
    label->addKeyWord("\n", kRed, 1.0f);
    const std::string log = ::testing::internal::GetCapturedStderr();
    engine::setLogLevel(engine::LogLevel::info);
    EXPECT_NE(log.find("LabelAttributedBMFont addKeyWord() keyword is newline character!!!"),
              std::string::npos)
        << log;
    EXPECT_FALSE(label->keywordData("\n"));
    EXPECT_TRUE(label->getIsAllCharDisplayed());
    EXPECT_EQ(visibleGlyphs(*label), 6);
}

// Keyword positions count characters by their lead bytes; where that disagrees with the glyphs
// (two- and four-byte characters, characters the font lacks) an occurrence reaches past them.
struct ClampCase {
    const char* name;
    std::string text;
    std::size_t glyphs;
    std::uint32_t start, end;         // of the keyword 霊障's occurrence
    std::vector<std::size_t> styled;  // glyphs it styles
};

TEST_F(TypewriterLabelTest, OccurrencesPastTheGlyphsStyleOnlyTheGlyphsThatExist) {
    const std::vector<ClampCase> cases = {
        // é is two bytes, counted as two characters, and not in the font.
        {"two bytes", "ééé霊障", 2, 6, 8, {}},
        // 👻: four bytes counted as two, not in the font; the first 霊障 is right.
        {"four bytes", "霊障👻霊障", 4, 0, 2, {0, 1}},
        // A kanji the font lacks shifts the count by one: half the keyword reaches past.
        {"missing glyph", "鬱霊障", 2, 1, 3, {1}},
        // Ä's second byte reads as a three-byte lead at the very end of the text.
        {"lead byte at the end", "霊障Ä", 2, 0, 2, {0, 1}},
    };
    assertTheFontLacksTheStrangers();
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<LabelAttributedBMFont> label = addLabel(c.text);
        ASSERT_TRUE(label);
        ASSERT_EQ(label->glyphSprites().size(), c.glyphs);
        label->addKeyWord("霊障", kRed, 1.5f);
        const auto& found = label->keywordData("霊障")->getKeyWordIndexes();
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found[0]->getStartIndex(), c.start);
        EXPECT_EQ(found[0]->getEndIndex(), c.end);
        const auto& glyphs = label->glyphSprites();
        std::vector<std::size_t> styled;
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            if (glyphs[i]->color() == kRed) styled.push_back(i);
        EXPECT_EQ(styled, c.styled);
        EXPECT_EQ(found[0]->getKeyWordSprites().size(), c.styled.size());
        for (const RefPtr<Sprite>& sprite : label->getCharSpriteFromKeyword("霊障"))
            EXPECT_NE(std::find(glyphs.begin(), glyphs.end(), sprite.get()), glyphs.end());
        // The reveal and the visible text stay within the glyphs as well.
        label->setDispCycle(1);
        for (std::size_t i = 0; i <= c.glyphs + 1; ++i)
            untilAdvanced(*label);
        EXPECT_EQ(visibleGlyphs(*label), static_cast<int>(c.glyphs));
        EXPECT_TRUE(engine::isValidUtf8(label->getVisibleString()));
        label->removeFromParent();
    }
}

TEST_F(TypewriterLabelTest, TheFourFormsOfCreateAndAFontThatIsMissing) {
    RefPtr<LabelAttributedBMFont> plain = LabelAttributedBMFont::create("ヨミカの世話", kFont);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->lineCount(), 1u);
    EXPECT_EQ(plain->getDispCycle(), 5u);
    EXPECT_EQ(plain->getDispSpeed(), 1u);
    EXPECT_EQ(plain->getDispIndex(), 0u);
    EXPECT_FALSE(plain->getIsAllCharDisplayed());
    EXPECT_EQ(plain->className(), "LabelAttributedBMFont");

    // The glyphs are 32 pixels wide; the window's content scale is 1.
    RefPtr<LabelAttributedBMFont> wrapped =
        LabelAttributedBMFont::create("ヨミカの世話", kFont, 100);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->lineCount(), 2u);
    RefPtr<LabelAttributedBMFont> right =
        LabelAttributedBMFont::create("ヨミカの世話\nあ", kFont, 300, engine::TextAlign::right);
    ASSERT_TRUE(right);
    EXPECT_GT(right->glyphSprites()[6]->position().x, right->glyphSprites()[0]->position().x);
    RefPtr<LabelAttributedBMFont> moved =
        LabelAttributedBMFont::create("ヨミカの世話", kFont, -1, engine::TextAlign::left, {10, 20});
    ASSERT_TRUE(moved);
    const engine::Vec2 shifted = plain->glyphSprites()[0]->position() + engine::Vec2{10, 20};
    EXPECT_EQ(moved->glyphSprites()[0]->position(), shifted);

    EXPECT_FALSE(LabelAttributedBMFont::create("ヨミカ", "fonts/none.fnt"));
}

TEST(MultiByteString, CountsCharactersByTheirLeadBytes) {
    const struct {
        const char* text;
        std::int32_t count;
    } cases[] = {
        {"aあb", 3},   {"", 0},     {nullptr, 0},
        {"霊障\n", 3}, {"ＡＢ", 2}, {"é", 2},  // two bytes count as two
        {"👻", 2},                              // four bytes: a three-byte step, then one
        {"Ä", 2},  // 0x84 reads as a lead byte; the walk still stops at the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(yomika::getMultiByteStringLength(c.text), c.count) << (c.text ? c.text : "null");
}

TEST(MultiByteString, ReplacesEveryOccurrence) {
    std::string twoLines = "一行目\n二行目\n";
    const std::string joined = yomika::replace(twoLines, "\n", "");
    EXPECT_EQ(joined, "一行目二行目");
    EXPECT_EQ(twoLines, joined);
    // The search goes on after the inserted text, so a replacement holding the text ends.
    std::string doubled = "a-a";
    EXPECT_EQ(yomika::replace(doubled, "a", "aa"), "aa-aa");
    std::string same = "霊障";
    EXPECT_EQ(yomika::replace(same, "", "x"), "霊障");
    EXPECT_EQ(yomika::replace(same, "霊", "怨"), "怨障");
}

}  // namespace
}  // namespace overlaytest
