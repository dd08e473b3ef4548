/*
 * Shows a bitmap text glyph by glyph and gives chosen keywords their own colour and scale. Laying
 * out the text hides every glyph and restarts the typing, finds the keywords as character
 * positions, then styles the glyph sprites at those positions. After that the scheduled update
 * moves dispIndex_ forward and makes the glyphs before it visible, until the whole text is out or
 * dispAllCharacters ends the wait. Positions and sprites line up only because line breaks, which
 * have no glyph, are left out of the search.
 */
#include "game/overlays/LabelAttributedBMFont.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/Utf8.h"
#include "game/overlays/MultiByteString.h"

namespace yomika {

engine::RefPtr<LabelAttributedBMFont> LabelAttributedBMFont::create(std::string_view text,
                                                                    std::string_view fontFile,
                                                                    float width,
                                                                    engine::TextAlign align,
                                                                    engine::Vec2 imageOffset) {
    engine::RefPtr<LabelAttributedBMFont> label(new LabelAttributedBMFont());
    // The step belongs to the label and dies with it.
    LabelAttributedBMFont* self = label.get();
    // The step holds a plain pointer; a RefPtr here would make the label keep itself alive.
    label->scheduleUpdate([self](float dt) { self->update(dt); });
    if (!label->initWithString(text, fontFile, width, align, imageOffset)) return nullptr;
    return label;
}

void LabelAttributedBMFont::update(float /*dt*/) {
    const engine::Director* director = engine::Director::current();
    if (!director) return;
    // A cycle of 0 would divide by zero; it advances on every frame, as 1 does.
    const std::uint64_t cycle = std::max<std::uint32_t>(dispCycle_, 1);
    if (director->framesDrawn() % cycle != 0) return;

    const std::vector<engine::Sprite*>& glyphs = glyphSprites();
    const std::uint64_t count = glyphs.size();
    // The glyphs shown lag dispIndex by one step: a step shows what the last one reached.
    if (dispIndex_ <= count)
        for (std::uint32_t i = 0; i < dispIndex_; ++i)
            glyphs[i]->setVisible(true);
    // With 5 glyphs and a speed of 2, successive steps show 0, 2, 4 and 5 glyphs. The flag is set
    // on the step that shows 4, as 4 + 2 passes the count. The sum is made in 64 bits so that a
    // large speed cannot wrap.
    const std::uint64_t reached = std::uint64_t(dispIndex_) + dispSpeed_;
    if (reached > count) {
        dispIndex_ = static_cast<std::uint32_t>(count);
        isAllCharDisplayed_ = true;
    } else {
        dispIndex_ = static_cast<std::uint32_t>(reached);
    }
}

// The order matters: the base class lays out the glyphs, the search resets their look and records
// positions, and styling comes last, or the reset would wipe it.
void LabelAttributedBMFont::updateLabel() {
    dispIndex_ = 0;
    engine::BitmapLabel::updateLabel();
    searchKeywordsIndex();
    updateKeyWordsVisualInfo();
}

void LabelAttributedBMFont::addKeyWord(const std::string& keyword, engine::Color3B color,
                                       float scale) {
    // The search runs on text without line breaks, so this keyword could never be found.
    if (keyword == "\n") {
        YK_LOG_DEBUG("%s addKeyWord() keyword is newline character!!!", className().c_str());
        return;
    }
    engine::RefPtr<KeywordData> data = KeywordData::create();
    data->setFontColor(color);
    data->setFontScale(scale);
    // Dropping the old entry keeps each keyword in the list once and moves a repeated one to the
    // end, where its style wins over earlier keywords that share a glyph.
    removeKeyWord(keyword);
    keywords_.emplace_back(keyword, std::move(data));
    // Lays out again to apply the style, which also starts the typing from the first glyph.
    updateLabel();
}

// Only forgets the entry; glyphs already styled keep their look until the next updateLabel.
void LabelAttributedBMFont::removeKeyWord(const std::string& keyword) {
    std::erase_if(keywords_, [&](const KeywordEntry& entry) { return entry.first == keyword; });
}

// The pointer is borrowed from the list and may dangle once the keyword is removed or added again.
KeywordData* LabelAttributedBMFont::keywordData(const std::string& keyword) const {
    for (const auto& [name, data] : keywords_)
        if (name == keyword) return data.get();
    return nullptr;
}

std::vector<engine::RefPtr<engine::Sprite>> LabelAttributedBMFont::getCharSpriteFromKeyword(
    const std::string& keyword) const {
    std::vector<engine::RefPtr<engine::Sprite>> out;
    if (const KeywordData* data = keywordData(keyword))
        for (const engine::RefPtr<KeywordIndex>& occurrence : data->getKeyWordIndexes())
            for (const engine::RefPtr<engine::Sprite>& glyph : occurrence->getKeyWordSprites())
                out.push_back(glyph);
    return out;
}

void LabelAttributedBMFont::dispAllCharacters() {
    const std::vector<engine::Sprite*>& glyphs = glyphSprites();
    // Moving the index to the end as well keeps later updates in step with what is shown.
    dispIndex_ = static_cast<std::uint32_t>(glyphs.size());
    for (engine::Sprite* glyph : glyphs)
        glyph->setVisible(true);
    isAllCharDisplayed_ = true;
}

void LabelAttributedBMFont::initKeyWordsVisualInfo() {
    dispIndex_ = 0;
    for (engine::Sprite* glyph : glyphSprites()) {
        // White and scale 1 clear what an earlier keyword left on the glyph.
        glyph->setColor({255, 255, 255});
        glyph->setScale(1.0f);
        glyph->setVisible(false);
    }
    isAllCharDisplayed_ = false;
}

void LabelAttributedBMFont::searchKeywordsIndex() {
    std::string copy = text();
    // Lets a keyword match across a line break: in "ab", break, "cd" the keyword "bc" is found at
    // positions 1 to 3, end exclusive.
    replace(copy, "\n", "");
    initKeyWordsVisualInfo();
    for (auto& [keyword, data] : keywords_) {
        std::vector<engine::RefPtr<KeywordIndex>> occurrences;
        const auto length = static_cast<std::uint32_t>(getMultiByteStringLength(keyword.c_str()));
        // An empty keyword is found nowhere (it would match at every byte forever).
        if (!keyword.empty()) {
            // Goes on after the whole match, so occurrences of one keyword do not overlap: "aa" in
            // "aaaa" is found at 0 and 2.
            for (std::size_t at = copy.find(keyword); at != std::string::npos;
                 at = copy.find(keyword, at + keyword.size())) {
                // The find gives a byte offset, while glyphs are counted in characters; measuring
                // the text before the match converts one to the other.
                const std::string before = copy.substr(0, at);
                engine::RefPtr<KeywordIndex> occurrence = KeywordIndex::create();
                const auto start =
                    static_cast<std::uint32_t>(getMultiByteStringLength(before.c_str()));
                occurrence->setStartIndex(start);
                occurrence->setEndIndex(start + length);
                occurrences.push_back(std::move(occurrence));
            }
        }
        data->setKeyWordIndexes(std::move(occurrences));
    }
}

void LabelAttributedBMFont::updateKeyWordsVisualInfo() {
    const std::vector<engine::Sprite*>& glyphs = glyphSprites();
    for (auto& [keyword, data] : keywords_) {
        for (const engine::RefPtr<KeywordIndex>& occurrence : data->getKeyWordIndexes()) {
            // Positions reach past the glyphs where the lead-byte count and the font's glyphs
            // disagree; only the glyphs that exist are styled and listed.
            const std::size_t end = std::min<std::size_t>(occurrence->getEndIndex(), glyphs.size());
            std::vector<engine::RefPtr<engine::Sprite>> sprites;
            // A start at or past the end leaves the list empty.
            for (std::size_t i = occurrence->getStartIndex(); i < end; ++i) {
                glyphs[i]->setScale(data->getFontScale());
                glyphs[i]->setColor(data->getFontColor());
                sprites.emplace_back(glyphs[i]);
            }
            occurrence->setKeyWordSprites(std::move(sprites));
        }
    }
}

std::string LabelAttributedBMFont::getVisibleString() const {
    const std::vector<engine::Sprite*>& glyphs = glyphSprites();
    std::string out, breaks;
    std::size_t glyph = 0;
    // The label gives a glyph sprite, in text order, to every character its font has except a
    // line break; that is how characters and sprites pair up here.
    for (const engine::Utf8Char& c : engine::utf8Chars(text())) {
        if (c.codePoint == U'\n') {
            breaks += '\n';
            continue;
        }
        // A character the font lacks has no sprite, so it is skipped without using up a glyph.
        if (!font().glyph(c.codePoint) || glyph >= glyphs.size()) continue;
        // The index moves on for hidden glyphs too, or the following characters would pair with
        // the wrong sprites.
        if (glyphs[glyph++]->isVisible()) {
            // Breaks wait for the next visible glyph: "ab", break, "cd" gives "ab" with two glyphs
            // shown, and the break appears only with the "c".
            out += breaks;
            breaks.clear();
            out.append(text(), c.offset, c.length);
        }
    }
    return out;
}

}  // namespace yomika
