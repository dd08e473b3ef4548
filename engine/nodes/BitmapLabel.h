#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/BitmapFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextAlign.h"

namespace engine {

// A text drawn from a bitmap font (AngelCode .fnt): one glyph sprite per character, as the
// label's children in text order, so each can be shown, hidden, tinted or scaled on its own.
// A "\n" breaks the line and has no glyph; characters the font lacks get no glyph either.
//
// Units follow sprites: the font's pixels divided by the content scale factor. A positive
// width wraps lines there (any character boundary may break) and is then the content width;
// lines are aligned inside it. The content height is lines × the font's line height. The
// label's colour is given to every glyph when set and at each layout; opacity cascades.
class BitmapLabel : public Node {
public:
    // Null when the font file or one of its page pictures cannot be loaded (needs a director
    // for its texture cache).
    static RefPtr<BitmapLabel> create(std::string_view text, std::string_view fontFile,
                                      float width = -1, TextAlign align = TextAlign::left,
                                      Vec2 imageOffset = {});

    [[nodiscard]] NodeKind kind() const override { return NodeKind::bitmapLabel; }

    [[nodiscard]] const std::string& text() const { return text_; }
    // Lays the text out again, whatever it was before.
    void setString(std::string_view text);
    [[nodiscard]] const std::string& fontFile() const { return fontFile_; }
    [[nodiscard]] const BitmapFont& font() const { return *font_; }
    [[nodiscard]] float width() const { return width_; }
    void setWidth(float width);
    [[nodiscard]] TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign align);
    [[nodiscard]] Vec2 imageOffset() const { return imageOffset_; }

    // The glyph sprites of the current layout, in text order.
    [[nodiscard]] const std::vector<Sprite*>& glyphSprites() const { return glyphs_; }
    [[nodiscard]] std::size_t lineCount() const { return lineCount_; }

    void setColor(Color3B color) override;

protected:
    BitmapLabel();
    bool initWithString(std::string_view text, std::string_view fontFile, float width,
                        TextAlign align, Vec2 imageOffset);
    // Rebuilds the glyph sprites from the text; subclasses extend it (and call it).
    virtual void updateLabel();

private:
    float lineWidth(const std::vector<char32_t>& line) const;

    std::string text_;
    std::string fontFile_;
    float width_ = -1;
    TextAlign align_ = TextAlign::left;
    Vec2 imageOffset_;
    RefPtr<BitmapFont> font_;
    std::map<int, RefPtr<Texture>> pageTextures_;
    std::vector<Sprite*> glyphs_;  // owned as children
    std::size_t lineCount_ = 0;
    std::set<char32_t> reportedMissing_;
};

}  // namespace engine
