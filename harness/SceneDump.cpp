#include "harness/SceneDump.h"

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace yomika::harness {
namespace {

using engine::JsonWriter;
using engine::Node;

void writePicture(JsonWriter& out, const char* key, const std::string& name) {
    if (!name.empty())
        out.member(key, name);
}

// The fields each kind of node adds to the common ones. A node gets the fields of every
// entry whose class it is (a MenuItem is only a MenuItem; a subclass of Sprite is a Sprite).
void writeSprite(JsonWriter& out, const Node& node) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        writePicture(out, "picture", sprite->pictureName());
    }
}

void writeMenuItem(JsonWriter& out, const Node& node) {
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
        writePicture(out, "picture", item->pictureName());
        writePicture(out, "pressedPicture", item->pressedPictureName());
        out.member("enabled", item->isEnabled());
    }
}

void writeMenu(JsonWriter& out, const Node& node) {
    if (const auto* menu = dynamic_cast<const engine::Menu*>(&node)) {
        out.member("enabled", menu->isEnabled());
    }
}

using FieldWriter = void (*)(JsonWriter&, const Node&);
constexpr FieldWriter kKindFields[] = {
    writeSprite,    // picture
    writeMenuItem,  // picture, pressedPicture, enabled
    writeMenu,      // enabled
};

}  // namespace

void writeSceneNode(JsonWriter& out, const Node& node, engine::Size window) {
    const engine::Vec2 position = node.worldPosition();
    out.beginObject();
    out.member("class", node.className());
    out.member("tag", node.tag());
    out.member("z", node.zOrder());
    out.member("visible", node.isVisible());
    out.member("x", window.width > 0 ? position.x / window.width : 0.0f);
    out.member("y", window.height > 0 ? position.y / window.height : 0.0f);
    out.member("scaleX", node.scaleX());
    out.member("scaleY", node.scaleY());
    out.member("rotation", node.rotation());
    out.member("opacity", static_cast<int>(node.opacity()));
    out.member("actions", static_cast<std::uint64_t>(node.numberOfRunningActions()));
    for (FieldWriter write : kKindFields)
        write(out, node);
    out.key("children").beginArray();
    for (const engine::RefPtr<Node>& child : node.children())
        writeSceneNode(out, *child, window);
    out.endArray();
    out.endObject();
}

}  // namespace yomika::harness
