#pragma once

#include <functional>
#include <string_view>

#include "engine/nodes/Sprite.h"

namespace engine {

// An image button: a normal, a pressed and an optional disabled picture. It fires its
// callback when a touch that began on it ends on it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem&)>;

    // Null when the normal picture is missing; a missing pressed or disabled picture falls
    // back to the normal one.
    static RefPtr<MenuItem> create(std::string_view normal, std::string_view pressed,
                                   std::string_view disabled, Callback callback);
    static RefPtr<MenuItem> create(std::string_view normal, std::string_view pressed,
                                   Callback callback);

    [[nodiscard]] NodeKind kind() const override { return NodeKind::menuItem; }

    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    void activate();

    [[nodiscard]] const std::string& pictureName() const;
    [[nodiscard]] const std::string& pressedPictureName() const;
    [[nodiscard]] Sprite* normalSprite() const { return normal_.get(); }

protected:
    MenuItem() = default;

private:
    void showCurrentPicture();

    RefPtr<Sprite> normal_;
    RefPtr<Sprite> pressed_;
    RefPtr<Sprite> disabled_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
