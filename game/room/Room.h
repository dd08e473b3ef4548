#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/nodes/Node.h"
#include "game/kit/SceneSlots.h"

namespace yomika {

class Care;
class Creatures;
class DollRoom;
class DollStatus;
class LightSwitch;
class MenuBar;
class Replies;
struct EndingState;

// How a curse mission ends, for the room's common clear.
struct MissionClear {
    int level = 0;
    // Left in the room over the lit background; none when empty.
    std::string cursePicture{};
    SceneSlot picturePlace{};
    std::string sound = "se_cursemisson2se2.mp3";
    float soundDelay = 0;
    float lightOffDelay = 0;
    // False where the music was already stopped when the curse broke.
    bool stopsMusic = true;
};

// The main scene as its units see it: the room's nodes, its timers, the moments that belong
// to the room as a whole, and the room's standing units, for the moments when one unit's
// story goes on in another's. Saved state is read and written through `saved::`.
class Room {
public:
    virtual ~Room() = default;

    // --- Nodes -------------------------------------------------------------------------------
    // Adds a node at its slot; a null node (a missing picture) is skipped.
    virtual void place(engine::RefPtr<engine::Node> node, SceneSlot where) = 0;
    // The first child with this tag in child order; null when there is none.
    [[nodiscard]] virtual engine::Node* find(int tag) = 0;
    // Removes the first child with this tag; no such child, no change.
    virtual void remove(int tag) = 0;
    virtual void removeAll(int tag) = 0;
    // The room's layer itself, for the ready-made animations and checks that work on it.
    [[nodiscard]] virtual engine::Node& layer() = 0;

    void setVisible(int tag, bool visible);
    // The node kept at the slot shown again, or, the first time, the one `make` gives placed
    // there: for the overlays and menus the room makes once and shows again.
    void showOrPlace(SceneSlot where, const std::function<engine::RefPtr<engine::Node>()>& make);
    // Sets the text of the label with this tag; no such label, no change.
    void setLabelText(int tag, const std::string& text);

    // --- Time --------------------------------------------------------------------------------
    // A one-shot timer of the room. Asked again while one under the same key is pending, it
    // does nothing: the pending one fires at the time first set.
    virtual void startOnce(const std::string& key, std::function<void()> fire, float delay) = 0;

    // --- Moments of the whole room -----------------------------------------------------------
    // The common clear of a curse mission: the music stops, the clear sound and the curse
    // picture, the flag saved, the clear message at the next light-off, which comes after the
    // mission's delay.
    virtual void clearMission(const MissionClear& clear) = 0;
    // Plays the sound (or starts the music, looped) after the delay. One of each is queued at
    // a time: a later request replaces the file of one that has not played yet.
    virtual void playSoundLater(std::string file, float delay) = 0;
    virtual void playMusicLater(std::string file, float delay) = 0;
    // A mission was cleared and the light has not gone off since.
    [[nodiscard]] virtual bool missionCleared() const = 0;
    virtual void setMissionCleared(bool cleared) = 0;
    // Its letter was read: the curse mission of the level (2 to 12) can be played from now.
    virtual void activateMission(int level) = 0;

    // --- The standing units ------------------------------------------------------------------
    virtual Care& care() = 0;
    virtual Creatures& creatures() = 0;
    virtual DollRoom& dollRoom() = 0;
    virtual DollStatus& status() = 0;
    virtual LightSwitch& light() = 0;
    virtual MenuBar& menuBar() = 0;
    virtual Replies& replies() = 0;
    [[nodiscard]] virtual const EndingState& endings() const = 0;
};

}  // namespace yomika
