#include "game/overlays/NovelFrame.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/PictureLayout.h"
#include "game/WindowGeometry.h"
#include "game/kit/OriginalAnimation.h"

namespace yomika::novel {
namespace {

constexpr int kLines = 3;

void addPicture(engine::Node& layer, const char* file, engine::Vec2 at, int z, int tag) {
    if (auto picture = engine::Sprite::create(file)) {
        picture->setPosition(at);
        layer.addChild(picture, z, tag);
    }
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where a line that starts at `begin` ends: `lineBytes` on, moved back (by at most the three
// continuation bytes of one UTF-8 character) so that a line never ends inside a character.
std::size_t lineEnd(std::string_view text, std::size_t begin) {
    std::size_t end = begin + lineBytes;
    if (end >= text.size()) return text.size();
    for (int back = 0; back < 3 && end > begin + 1 && isContinuationByte(text[end]); ++back)
        --end;
    return end;
}

}  // namespace

void addNovelFrame(engine::Node& layer) {
    if (auto backdrop = engine::Sprite::create("background0.png")) {
        backdrop->setPosition(yomika::windowPoint(0.5f, 0.5f));
        backdrop->setOpacity(0);
        layer.addChild(backdrop, 1, backdropTag);
    }
    addPicture(layer, "novelFrame.png", yomika::windowPoint(0.5f, 0.4f), 2, frameTag);
    addPicture(layer, "novel_arrow.png", yomika::windowPoint(0.88f, 0.36f), 3, arrowTag);
    if (engine::Node* arrow = layer.childByTag(arrowTag))
        arrow->runAction(OriginalAnimation::novelArrowAnimation());
}

void typeLine(engine::Node& layer, std::string_view text) {
    const float fontSize = yomika::fontSizeFor(20);
    const engine::Vec2 origin = yomika::pointOnPicture(layer.childByTag(frameTag), {0.1f, 0.41f});
    std::size_t begin = 0;
    for (int line = 0; line < kLines && (line == 0 || begin < text.size()); ++line) {
        const std::size_t end = lineEnd(text, begin);
        const std::string_view part = text.substr(begin, end - begin);
        begin = end;

        // The label holds its line's text, so the tree tells which line is up; what it shows
        // is the reveal's frames, and nothing before the first of them.
        auto label = engine::Label::create(part, "HGRMB.TTC", fontSize);
        if (!label) continue;
        const float height = label->contentSize().height;
        label->setTextureRect({{0, 0}, {0, height}}, {0, height});
        label->setAnchorPoint({0, 0});
        label->setPosition(origin.x, origin.y - 1.1f * fontSize * static_cast<float>(line));
        if (line == 0) {
            label->runAction(OriginalAnimation::MessageAnimation(part));
        } else {
            label->runAction(
                engine::Sequence::create({engine::DelayTime::create(static_cast<float>(line)),
                                          OriginalAnimation::MessageAnimation(part)}));
        }
        layer.addChild(label, lineZ);
    }
}

bool frameContains(const engine::Node& layer, engine::Vec2 windowPoint) {
    const engine::Node* frame = layer.childByTag(frameTag);
    return frame && frame->boundingBox().contains(layer.convertToNodeSpace(windowPoint));
}

}  // namespace yomika::novel
