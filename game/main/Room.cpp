/*
 * Both setters look a node up by tag and do nothing when it is missing or not a label.
 */
#include "game/main/Room.h"

#include "engine/nodes/Label.h"

namespace yomika {

void Room::setVisible(int tag, bool visible) {
    if (engine::Node* node = find(tag)) node->setVisible(visible);
}

void Room::setLabelText(int tag, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(find(tag))) label->setString(text);
}

}  // namespace yomika
