#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextAlign.h"

namespace engine {

class Font;

// A TrueType text, rendered with SDL_ttf into a texture whenever its text or layout changes,
// and drawn like any sprite. Works without a window.
//
// Size: the font size is in window pixels (callers scale it to the window), and the content size
// is the texture's size in window pixels, with no content-scale division.
// Layout: dimensions of width 0 give a single line per "\n"; a width wraps there (breaking
// between any two characters, with the line-start rules of breakLines) and makes the texture
// exactly that wide, lines aligned inside it; a height as well fixes the texture's height and
// places the text by the vertical alignment (what does not fit is cut off).
// Colour: glyphs are rendered white and the node colour tints them (the renderer multiplies
// the texture by the node colour), so setColor needs no re-rendering. An outline is rendered
// in its own colour and is tinted too: a black outline stays black under any colour.
class Label : public Sprite {
public:
    // Null when the font cannot be found or opened (one log line per font file name).
    static RefPtr<Label> create(std::string_view text, std::string_view fontFile,
                                float fontSizePixels, Size dimensions = {},
                                TextAlign hAlign = TextAlign::left,
                                VerticalAlign vAlign = VerticalAlign::top);

    [[nodiscard]] NodeKind kind() const override { return NodeKind::label; }

    [[nodiscard]] const std::string& text() const { return text_; }
    void setString(std::string_view text);
    [[nodiscard]] const std::string& fontName() const { return fontName_; }
    [[nodiscard]] float fontSize() const { return fontSize_; }
    [[nodiscard]] Size dimensions() const { return dimensions_; }
    void setDimensions(Size dimensions);
    [[nodiscard]] TextAlign horizontalAlignment() const { return hAlign_; }
    void setHorizontalAlignment(TextAlign align);
    [[nodiscard]] VerticalAlign verticalAlignment() const { return vAlign_; }
    void setVerticalAlignment(VerticalAlign align);

    // An outline of `pixels` around every glyph, in `color`; 0 pixels removes it.
    void enableOutline(Color3B color, int pixels = 1);
    void disableOutline() { enableOutline({}, 0); }
    [[nodiscard]] int outlinePixels() const { return outlinePixels_; }
    [[nodiscard]] Color3B outlineColor() const { return outlineColor_; }

    // The lines as laid out for the last rendering.
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    // Distance between line tops in pixels.
    [[nodiscard]] int lineHeight() const { return lineHeight_; }
    // Width in pixels of a text in this label's font, outline included.
    [[nodiscard]] float measure(std::string_view text) const;
    // Where the laid-out lines lie in the label's content (origin bottom left), whatever part
    // of them a reveal of its own picture shows: what a layout must keep inside the picture
    // the text is on. While the label shows another picture (the frames of a reveal rendered
    // apart), that picture is what the player reads: all of it.
    [[nodiscard]] Rect textExtent() const;

private:
    Label() = default;
    [[nodiscard]] Font* font() const;
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
    Size dimensions_;
    TextAlign hAlign_ = TextAlign::left;
    VerticalAlign vAlign_ = VerticalAlign::top;
    Color3B outlineColor_{0, 0, 0};
    int outlinePixels_ = 0;
    std::vector<std::string> lines_;
    int lineHeight_ = 0;
    Rect textExtent_;
    const Texture* rendered_ = nullptr;  // the picture of the last rendering
};

}  // namespace engine
