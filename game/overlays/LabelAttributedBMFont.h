#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/nodes/BitmapLabel.h"
#include "game/overlays/KeywordData.h"

namespace yomika {

// A bitmap-font label that types its text out: its glyph sprites start hidden and are shown
// one step at a time, every dispCycle-th frame drawn, dispSpeed characters a step. Keywords
// given with addKeyWord are drawn in their own colour and scale wherever they occur.
//
// Character position k is the k-th glyph sprite. Keyword positions are counted over the text
// with its line breaks removed by getMultiByteStringLength's lead-byte rule, which matches the
// glyphs for ASCII and three-byte UTF-8. Where it does not (two- and four-byte characters,
// characters the font lacks, which get no glyph), positions past the last glyph are left out:
// an occurrence styles, and lists, only the glyphs that exist.
class LabelAttributedBMFont : public engine::BitmapLabel {
public:
    // The bitmap font the game ships for this label: IPA Mincho with the kana, the full-width
    // forms and every character of the game's texts.
    static constexpr const char* kDefaultFontFile = "fonts/typewriter.fnt";

    // Null when the font file or its glyph sheet cannot be loaded.
    static engine::RefPtr<LabelAttributedBMFont> create(
        std::string_view text, std::string_view fontFile, float width = -1.0f,
        engine::TextAlign align = engine::TextAlign::left, engine::Vec2 imageOffset = {});
    [[nodiscard]] std::string className() const override { return "LabelAttributedBMFont"; }

    // Stores the keyword's look (replacing an earlier one, which moves to the end of the
    // order) and lays the label out again, which restarts the reveal. A keyword that is one
    // line break is refused with a debug line.
    void addKeyWord(const std::string& keyword, engine::Color3B color, float scale);
    // Forgets the keyword; its glyphs keep their look until the next layout.
    void removeKeyWord(const std::string& keyword);
    // The glyph sprites of every occurrence of the keyword in text order; empty for a keyword
    // that is not in the table.
    [[nodiscard]] std::vector<engine::RefPtr<engine::Sprite>> getCharSpriteFromKeyword(
        const std::string& keyword) const;
    // The keyword's look and occurrences, or null.
    [[nodiscard]] KeywordData* keywordData(const std::string& keyword) const;

    void dispAllCharacters();
    void initKeyWordsVisualInfo();
    void searchKeywordsIndex();
    void updateKeyWordsVisualInfo();
    // The characters shown so far, in text order: each character whose glyph sprite is
    // visible, and the line breaks between them, so a reveal half-way gives the first half of
    // the text. Characters without a glyph are never visible.
    [[nodiscard]] std::string getVisibleString() const;

    [[nodiscard]] virtual std::uint32_t getDispIndex() const { return dispIndex_; }
    virtual void setDispIndex(std::uint32_t index) { dispIndex_ = index; }
    // A cycle of 0 is kept as given and advances like 1: on every frame.
    [[nodiscard]] virtual std::uint32_t getDispCycle() const { return dispCycle_; }
    virtual void setDispCycle(std::uint32_t cycle) { dispCycle_ = cycle; }
    [[nodiscard]] virtual std::uint32_t getDispSpeed() const { return dispSpeed_; }
    virtual void setDispSpeed(std::uint32_t speed) { dispSpeed_ = speed; }
    [[nodiscard]] virtual bool getIsAllCharDisplayed() const { return isAllCharDisplayed_; }
    virtual void setIsAllCharDisplayed(bool displayed) { isAllCharDisplayed_ = displayed; }

protected:
    LabelAttributedBMFont() = default;
    // One reveal step on every dispCycle-th frame drawn.
    virtual void update(float dt);
    // Lays the text out, then finds and styles the keywords; the reveal starts again.
    void updateLabel() override;

private:
    using KeywordEntry = std::pair<std::string, engine::RefPtr<KeywordData>>;

    // In the order the keywords were added; a later keyword wins a glyph both style.
    std::vector<KeywordEntry> keywords_;
    std::uint32_t dispIndex_ = 0;
    std::uint32_t dispCycle_ = 5;
    std::uint32_t dispSpeed_ = 1;
    bool isAllCharDisplayed_ = false;
};

}  // namespace yomika
