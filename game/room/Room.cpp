/*
 * Helpers over find() that tolerate a tag with no node.
 */
#include "game/room/Room.h"

#include "engine/nodes/Label.h"

namespace yomika {

void Room::setVisible(int tag, bool visible) {
    if (engine::Node* node = find(tag)) node->setVisible(visible);
}

void Room::showOrPlace(SceneSlot where, const std::function<engine::RefPtr<engine::Node>()>& make) {
    // A hidden node is still found, so `make` runs only when the slot's tag is absent.
    if (engine::Node* kept = find(where.tag)) {
        kept->setVisible(true);
    } else {
        place(make(), where);
    }
}

void Room::setLabelText(int tag, const std::string& text) {
    // A null or non-label node casts to null.
    if (auto* label = dynamic_cast<engine::Label*>(find(tag))) label->setString(text);
}

}  // namespace yomika
