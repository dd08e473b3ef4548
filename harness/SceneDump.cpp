#include "harness/SceneDump.h"

#include "engine/nodes/BitmapLabel.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteSheet.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace yomika::harness {
namespace {

using engine::JsonWriter;
using engine::Node;

// Leaves the key out when the name is empty, so a reader of the dump must take a missing picture
// as "none" and not expect an empty string.
void writePicture(JsonWriter& out, const char* key, const std::string& name) {
    if (!name.empty()) out.member(key, name);
}

// Like the other writers, relies on dynamic_cast giving null for a node of another class, which
// makes the call do nothing; it can therefore be tried on every node.
void writeSprite(JsonWriter& out, const Node& node) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        writePicture(out, "picture", sprite->pictureName());
        out.member("flipX", sprite->flipX());
        out.member("flipY", sprite->flipY());
    }
}

void writeSpriteSheet(JsonWriter& out, const Node& node) {
    if (const auto* sheet = dynamic_cast<const engine::SpriteSheet*>(&node)) {
        // A sheet may have no texture, so it is tested before its name is read.
        if (sheet->texture()) writePicture(out, "picture", sheet->texture()->name());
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

// A rectangle of the node's content, as [left, bottom, right, top] window fractions of the
// scene.
void writeBox(JsonWriter& out, const char* key, const Node& node, engine::Rect content,
              engine::Size window) {
    const engine::Rect r = node.nodeToWorldTransform().applyToRect(content);
    const float w = window.width > 0 ? window.width : 1;
    const float h = window.height > 0 ? window.height : 1;
    out.key(key).beginArray();
    out.value(r.minX() / w).value(r.minY() / h).value(r.maxX() / w).value(r.maxY() / h);
    out.endArray();
}

void writeLabel(JsonWriter& out, const Node& node, engine::Size window) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        out.member("text", label->text());
        out.member("font", label->fontName());
        out.member("fontSize", label->fontSize());
        // All of its lines, however much of them a reveal shows yet.
        writeBox(out, "textBox", node, label->textExtent(), window);
    }
}

void writeBitmapLabel(JsonWriter& out, const Node& node) {
    if (const auto* label = dynamic_cast<const engine::BitmapLabel*>(&node)) {
        out.member("text", label->text());
        out.member("font", label->fontFile());
    }
}

void writeProgressBar(JsonWriter& out, const Node& node) {
    if (const auto* bar = dynamic_cast<const engine::ProgressBar*>(&node)) {
        // A bar without a sprite still reports its percentage; only the picture is left out.
        if (const engine::Sprite* sprite = bar->sprite()) {
            writePicture(out, "picture", sprite->pictureName());
        }
        out.member("percent", bar->percentage());
    }
}

void writeParticles(JsonWriter& out, const Node& node) {
    if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(&node)) {
        out.member("particles", particles->plistName());
    }
}

void writeClipping(JsonWriter& out, const Node& node) {
    if (const auto* clipping = dynamic_cast<const engine::ClippingNode*>(&node)) {
        // The stencil is not part of the tree: name its picture, or its class when it has none.
        if (const Node* stencil = clipping->stencil()) {
            // The cast gives null for a stencil that is not a sprite, and a sprite can have an
            // empty picture name; both cases fall back to the class name, so the key always has a
            // value.
            const auto* picture = dynamic_cast<const engine::Sprite*>(stencil);
            if (picture && !picture->pictureName().empty()) {
                out.member("stencil", picture->pictureName());
            } else {
                out.member("stencil", stencil->className());
            }
        } else {
            // An explicit null tells a clipping node without a stencil from a node that does not
            // clip at all.
            out.nullMember("stencil");
        }
        out.member("inverted", clipping->isInverted());
    }
}

// The table of kinds: each entry adds its fields to the nodes of its class (subclasses
// included). Label derives from Sprite, so a label's picture (none) is tried first.
using FieldWriter = void (*)(JsonWriter&, const Node&);
constexpr FieldWriter kKindFields[] = {
    writeSprite,       // Sprite: picture, flipX, flipY
    writeSpriteSheet,  // SpriteSheet (a shared texture): picture
    writeMenuItem,     // MenuItem: picture, pressedPicture, enabled
    writeMenu,         // Menu: enabled
    writeBitmapLabel,  // BitmapLabel: text, font
    writeProgressBar,  // ProgressBar: picture, percent
    writeParticles,    // Particles: particles
    writeClipping,     // Clipping: stencil, inverted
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
    writeBox(out, "box", node, {{0, 0}, node.contentSize()}, window);
    for (FieldWriter write : kKindFields)
        write(out, node);
    writeLabel(out, node, window);  // Label: text, font, fontSize, textBox
    out.key("children").beginArray();
    for (const engine::RefPtr<Node>& child : node.children())
        writeSceneNode(out, *child, window);
    out.endArray();
    out.endObject();
}

}  // namespace yomika::harness
