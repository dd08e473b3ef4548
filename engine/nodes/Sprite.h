#pragma once

#include <string>
#include <string_view>

#include "engine/media/Texture.h"
#include "engine/nodes/Node.h"

namespace engine {

// A rectangle of a texture, in the texture's pixels (origin top left, as in the file).
struct SpriteFrame {
    RefPtr<Texture> texture;
    Rect rect;
};

// A picture. Its content size is the shown rectangle in window points (pixels divided by the
// content scale factor). The anchor is the centre.
class Sprite : public Node {
public:
    // Null, with one log line, when the picture is missing or not a picture.
    static RefPtr<Sprite> create(std::string_view file);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
    static RefPtr<Sprite> createWithFrame(const SpriteFrame& frame);

    [[nodiscard]] NodeKind kind() const override { return NodeKind::sprite; }

    [[nodiscard]] Texture* texture() const { return texture_.get(); }
    // The file name the picture was loaded from ("" for textures made in memory).
    [[nodiscard]] const std::string& pictureName() const;
    void setTexture(RefPtr<Texture> texture);
    [[nodiscard]] Rect textureRect() const { return rect_; }
    void setTextureRect(Rect pixels);
    // For textures already made at window resolution (text): the content size is given.
    void setTextureRect(Rect pixels, Size contentSize);
    void setFrame(const SpriteFrame& frame);

    [[nodiscard]] bool flipX() const { return flipX_; }
    [[nodiscard]] bool flipY() const { return flipY_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }

    // Blending: premultiplied-free alpha blending by default; additive for glows.
    [[nodiscard]] bool additive() const { return additive_; }
    void setAdditive(bool additive) { additive_ = additive; }

protected:
    Sprite();

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool additive_ = false;
};

}  // namespace engine
