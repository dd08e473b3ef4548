/*
 * Builds a button from up to three sprites stacked as children and shows one of them at a time.
 * create places the pictures, while setEnabled and setSelected change the state and then call
 * showCurrentPicture, which alone decides what is visible. activate runs the callback.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(std::string_view normal, std::string_view pressed,
                                  Callback callback) {
    return create(normal, pressed, {}, std::move(callback));
}

RefPtr<MenuItem> MenuItem::create(std::string_view normal, std::string_view pressed,
                                  std::string_view disabled, Callback callback) {
    RefPtr<Sprite> normalSprite = Sprite::create(normal);
    // Every finished item therefore has a normal_ sprite, which pictureName and pressedPictureName
    // dereference without a test.
    if (!normalSprite) return nullptr;
    RefPtr<MenuItem> item(new MenuItem());
    item->setAnchorPoint({0.5f, 0.5f});
    item->setCascadesOpacity(true);
    item->setContentSize(normalSprite->contentSize());
    // All pictures share the item's lower left corner, while the item's size comes from the normal
    // one. A null sprite is passed through and leaves its member null.
    auto place = [&](RefPtr<Sprite> sprite) {
        if (!sprite) return sprite;
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(0, 0);
        item->addChild(sprite);
        return sprite;
    };
    item->normal_ = place(normalSprite);
    if (!pressed.empty()) item->pressed_ = place(Sprite::create(pressed));
    if (!disabled.empty()) item->disabled_ = place(Sprite::create(disabled));
    item->callback_ = std::move(callback);
    item->showCurrentPicture();
    return item;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling drops the press, so the button does not come back pressed when enabled again.
    if (!enabled) selected_ = false;
    showCurrentPicture();
}

void MenuItem::setSelected(bool selected) {
    selected_ = selected;
    showCurrentPicture();
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the button or its menu
    Callback callback = callback_;
    callback(*this);
}

const std::string& MenuItem::pictureName() const {
    return normal_->pictureName();
}

const std::string& MenuItem::pressedPictureName() const {
    return pressed_ ? pressed_->pictureName() : normal_->pictureName();
}

void MenuItem::showCurrentPicture() {
    Sprite* shown = normal_.get();
    // The disabled picture wins over the pressed one. Without a disabled picture the next test
    // decides, and normal_ is the last resort.
    if (!enabled_ && disabled_)
        shown = disabled_.get();
    else if (selected_ && pressed_)
        shown = pressed_.get();
    for (Sprite* s : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (s) s->setVisible(s == shown);
    }
}

}  // namespace engine
