#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/nodes/Sprite.h"

namespace yomika {

// One occurrence of a keyword in a typewriter label's text: the character positions it covers
// (end exclusive, counted as LabelAttributedBMFont counts them) and the glyph sprites that
// show it. The list holds its sprites, so it stays safe after the label lays its text out
// again; the next keyword search replaces the occurrence anyway.
class KeywordIndex : public engine::Ref {
public:
    static engine::RefPtr<KeywordIndex> create();

    [[nodiscard]] virtual std::uint32_t getStartIndex() const { return startIndex_; }
    virtual void setStartIndex(std::uint32_t index) { startIndex_ = index; }
    [[nodiscard]] virtual std::uint32_t getEndIndex() const { return endIndex_; }
    virtual void setEndIndex(std::uint32_t index) { endIndex_ = index; }
    [[nodiscard]] virtual const std::vector<engine::RefPtr<engine::Sprite>>& getKeyWordSprites()
        const {
        return keyWordSprites_;
    }
    virtual void setKeyWordSprites(std::vector<engine::RefPtr<engine::Sprite>> sprites) {
        keyWordSprites_ = std::move(sprites);
    }

private:
    KeywordIndex() = default;

    std::uint32_t startIndex_ = 0;
    std::uint32_t endIndex_ = 0;
    std::vector<engine::RefPtr<engine::Sprite>> keyWordSprites_;
};

}  // namespace yomika
