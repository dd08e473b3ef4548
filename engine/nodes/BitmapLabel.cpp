/*
 * Builds a text out of sprites, one for each character the font has. Creation loads the font and
 * its page pictures, then runs the layout; a new text, width or alignment runs the whole layout
 * again. Each layout throws the old sprites away, so pointers from glyphSprites() are good only
 * until the next one. Positions are worked out in font pixels and divided by the content scale
 * factor at the end.
 */
#include "engine/nodes/BitmapLabel.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (const Utf8Char& c : utf8Chars(text))
        out.push_back(c.codePoint);
    return out;
}

}  // namespace

BitmapLabel::BitmapLabel() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadesOpacity(true);
}

RefPtr<BitmapLabel> BitmapLabel::create(std::string_view text, std::string_view fontFile,
                                        float width, TextAlign align, Vec2 imageOffset) {
    RefPtr<BitmapLabel> label(new BitmapLabel());
    if (!label->initWithString(text, fontFile, width, align, imageOffset)) return nullptr;
    return label;
}

bool BitmapLabel::initWithString(std::string_view text, std::string_view fontFile, float width,
                                 TextAlign align, Vec2 imageOffset) {
    Director* director = Director::current();
    if (!director) {
        YK_LOG_WARN("bitmap label %.*s made without a director", static_cast<int>(fontFile.size()),
                    fontFile.data());
        return false;
    }
    RefPtr<BitmapFont> font = BitmapFont::load(fontFile);
    if (!font) return false;
    // Page pictures are named relative to the .fnt file's folder.
    const std::filesystem::path folder = std::filesystem::path(fontFile).parent_path();
    std::map<int, RefPtr<Texture>> pages;
    for (const auto& [id, file] : font->pages()) {
        RefPtr<Texture> texture = director->textureCache().load((folder / file).generic_string());
        if (!texture) return false;
        pages[id] = std::move(texture);
    }
    // Nothing is stored until the font and all its pages have loaded, because the layout uses
    // font_ without checking it.
    font_ = std::move(font);
    pageTextures_ = std::move(pages);
    fontFile_ = std::string(fontFile);
    text_ = std::string(text);
    width_ = width;
    align_ = align;
    imageOffset_ = imageOffset;
    updateLabel();
    return true;
}

void BitmapLabel::setString(std::string_view text) {
    text_ = std::string(text);
    updateLabel();
}

void BitmapLabel::setWidth(float width) {
    width_ = width;
    updateLabel();
}

void BitmapLabel::setAlignment(TextAlign align) {
    align_ = align;
    updateLabel();
}

// The sprites there now are recoloured in place, with no new layout; later layouts read the stored
// colour themselves.
void BitmapLabel::setColor(Color3B color) {
    Node::setColor(color);
    for (Sprite* glyph : glyphs_)
        glyph->setColor(color);
}

// Adds up the advances and the kerning between neighbours: advances of 10 and 12 with a kerning of
// -1 give 21. A character without a glyph does not become the previous one, so the two around it
// are kerned as neighbours. updateLabel moves its pen by the same rules, and the two must stay
// alike or aligned lines will be off.
float BitmapLabel::lineWidth(const std::vector<char32_t>& line) const {
    int width = 0;
    char32_t previous = 0;
    for (char32_t c : line) {
        const BitmapFont::Glyph* glyph = font_->glyph(c);
        if (!glyph) continue;
        if (previous) width += font_->kerning(previous, c);
        width += glyph->xAdvance;
        previous = c;
    }
    return static_cast<float>(width);
}

void BitmapLabel::updateLabel() {
    // glyphs_ holds plain pointers to sprites owned by the child list, so both are emptied
    // together. Other children of the label stay.
    for (Sprite* glyph : glyphs_)
        removeChild(glyph);
    glyphs_.clear();

    Director* director = Director::current();
    const float factor = director ? director->contentScaleFactor() : 1.0f;
    // Lines are measured in font pixels, so the width is scaled to match: 200 at a factor of 2
    // wraps at 400. Without a positive width the box is as wide as the widest line.
    const float wrapPixels = width_ > 0 ? width_ * factor : -1;
    const std::vector<std::string> lines = breakLines(
        text_, wrapPixels, [this](std::string_view piece) { return lineWidth(codePoints(piece)); });
    lineCount_ = lines.size();

    std::vector<std::vector<char32_t>> lineChars;
    std::vector<float> lineWidths;
    float widest = 0;
    for (const std::string& line : lines) {
        lineChars.push_back(codePoints(line));
        lineWidths.push_back(lineWidth(lineChars.back()));
        widest = std::max(widest, lineWidths.back());
    }
    const float boxWidth = wrapPixels > 0 ? wrapPixels : widest;
    const float lineHeight = static_cast<float>(font_->lineHeight());
    const float totalHeight = lineHeight * static_cast<float>(lines.size());

    for (std::size_t i = 0; i < lineChars.size(); ++i) {
        // The room left over in the line: 60 pixels of text in a box of 100 leave 40, so the line
        // starts at 20 when centred and at 40 when aligned right.
        const float slack = boxWidth - lineWidths[i];
        float x = align_ == TextAlign::center ? slack / 2 : align_ == TextAlign::right ? slack : 0;
        // y grows upwards, so the first line has the highest top: two lines of 30 have theirs at
        // 60 and 30.
        const float top = totalHeight - lineHeight * static_cast<float>(i);
        char32_t previous = 0;
        for (char32_t c : lineChars[i]) {
            const BitmapFont::Glyph* glyph = font_->glyph(c);
            if (!glyph) {
                // The insert succeeds only the first time, so each label logs a missing character
                // once, however often it is laid out.
                if (reportedMissing_.insert(c).second)
                    YK_LOG_DEBUG("bitmap font %s has no glyph for U+%04X", fontFile_.c_str(),
                                 static_cast<unsigned>(c));
                continue;
            }
            auto page = pageTextures_.find(glyph->page);
            if (page == pageTextures_.end()) page = pageTextures_.begin();
            if (previous) x += static_cast<float>(font_->kerning(previous, c));
            const Rect rect{{static_cast<float>(glyph->x), static_cast<float>(glyph->y)},
                            {static_cast<float>(glyph->width), static_cast<float>(glyph->height)}};
            RefPtr<Sprite> sprite = Sprite::createWithFrame({page->second, rect});
            // cx and cy are the middle of the glyph: x 10, an offset of 2 and a width of 8 give
            // 16. The vertical offset is measured down from the line's top and so is subtracted.
            const float cx = x + static_cast<float>(glyph->xOffset) + rect.size.width / 2;
            const float cy = top - static_cast<float>(glyph->yOffset) - rect.size.height / 2;
            // The image offset is added after the division, so it is in the label's units and not
            // in font pixels.
            sprite->setPosition(Vec2{cx / factor, cy / factor} + imageOffset_);
            sprite->setColor(color());
            glyphs_.push_back(sprite.get());
            addChild(std::move(sprite));
            x += static_cast<float>(glyph->xAdvance);
            previous = c;
        }
    }
    setContentSize({boxWidth / factor, totalHeight / factor});
}

}  // namespace engine
