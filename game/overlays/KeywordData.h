#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "game/overlays/KeywordIndex.h"

namespace yomika {

// The look of one keyword of a typewriter label (colour and scale of its glyphs) and its
// occurrences in the label's current text.
class KeywordData : public engine::Ref {
public:
    static engine::RefPtr<KeywordData> create();

    [[nodiscard]] virtual engine::Color3B getFontColor() const { return fontColor_; }
    virtual void setFontColor(engine::Color3B color) { fontColor_ = color; }
    [[nodiscard]] virtual float getFontScale() const { return fontScale_; }
    virtual void setFontScale(float scale) { fontScale_ = scale; }
    [[nodiscard]] virtual const std::vector<engine::RefPtr<KeywordIndex>>& getKeyWordIndexes()
        const {
        return keyWordIndexes_;
    }
    virtual void setKeyWordIndexes(std::vector<engine::RefPtr<KeywordIndex>> indexes) {
        keyWordIndexes_ = std::move(indexes);
    }

private:
    KeywordData() = default;

    engine::Color3B fontColor_{255, 255, 255};
    float fontScale_ = 1.0f;
    std::vector<engine::RefPtr<KeywordIndex>> keyWordIndexes_;
};

}  // namespace yomika
