/*
 * Holds a table with one winning play for each curse mission from 2 to 12, together with what its
 * clear must leave behind. A parameterised test sets the level and its letter, runs the case's
 * saved step if it has one, lights the room, runs the play step and compares the outcome with the
 * remaining fields. The steps are lambdas that receive the running test, so they act only through
 * the fixture methods it makes public. The same plays also serve to show that nothing happens
 * while the doll has a need, so they must not assume that an item has appeared.
 */
#pragma once

#include <functional>
#include <ostream>

#include "tests/missions/MissionFixture.h"

namespace missiontest {

// Declared ahead because the callbacks in ClearCase name the class, while the class itself needs
// ClearCase complete as its parameter type.
class MissionPlayTest;

struct ClearCase {
    int level;
    // Saved flags besides the level and its letter.
    std::function<void(MissionPlayTest&)> saved;
    // The player's part, in the lit room.
    std::function<void(MissionPlayTest&)> play;
    // The curse picture left in the room (tag 0: none).
    int pictureTag;
    const char* picture;
    int pictureZ;
    // The clear's sound, or none for the silent clears.
    const char* sound;
    // Seconds from the clear to the light going off. The clear test runs 0.2 more than this, so
    // 1.0 becomes a run of 1.2.
    float lightOffDelay;
    // Whether the mission's active flag is still true right after the clear.
    bool staysActive;
};

// Each case's steps play the game through the fixture.
class MissionPlayTest : public MissionTest, public ::testing::WithParamInterface<ClearCase> {
public:
    using MissionTest::onDay;
    using MissionTest::play;
    using MissionTest::rubTag;
    using MissionTest::setSaved;
    using MissionTest::tapAt;
    using MissionTest::tapTag;
};

// Found by the test framework through the namespace, so a failing case is printed by its mission
// number.
inline void PrintTo(const ClearCase& c, std::ostream* out) {
    *out << "mission " << c.level;
}

// The node is looked up again for each tap, so once it leaves the room the remaining taps do
// nothing.
inline void tapTimes(MissionPlayTest& t, int tag, int times) {
    for (int i = 0; i < times; ++i)
        t.tapTag(tag);
}

inline const ClearCase kCases[] = {
    {2, nullptr,
     [](MissionPlayTest& t) {
         t.tapAt(0.35f, 0.5f);
         t.tapAt(0.65f, 0.5f);
         t.tapAt(0.35f, 0.5f);
         t.play("run 0.6\n");  // the item falls
         t.tapTag(slot::mission2Item.tag);
     },
     slot::missionPicture.tag, "cursemission2item2.png", 11, "se_cursemisson2se2.mp3", 1.0f, true},
    {3, nullptr, [](MissionPlayTest& t) { tapTimes(t, slot::mission3Item.tag, 3); },
     slot::mission3Picture.tag, "cursemission3item2.png", 41, "se_cursemisson2se2.mp3", 1.5f, true},
    {4, nullptr, [](MissionPlayTest& t) { tapTimes(t, slot::mission4Item.tag, 8); }, 0, "", 0,
     "se_cursemisson2se2.mp3", 3.0f, true},
    {5,
     [](MissionPlayTest& t) {
         // The figure shows from 3600 up to 7199 seconds after the reading, and 4000 falls inside
         // that.
         t.setSaved("curse5TimeCnt", MissionTest::kStart - 4000);  // in the letter's second hour
     },
     [](MissionPlayTest& t) { t.tapTag(slot::mission5Item.tag); }, slot::mission5Picture.tag,
     "cursemission5item2.png", 6, "se_cursemisson2se2.mp3", 1.0f, false},
    {6, [](MissionPlayTest& t) { t.onDay(2); },
     [](MissionPlayTest& t) {
         // Day 2 needs two corners, clockwise from the top right. Starting at another corner would
         // not count.
         t.tapAt(0.24f, 0.86f);  // top right
         t.tapAt(0.24f, 0.70f);  // bottom right: the second day
         t.play("run 3.6\n");    // the calendar shakes
     },
     slot::missionPicture.tag, "background6a.png", 11, "se_cursemisson2se2.mp3", 2.0f, false},
    {7, [](MissionPlayTest& t) { t.setSaved("curse7curseFlag", true); },
     [](MissionPlayTest& t) { t.tapTag(slot::mission7Item.tag); }, 0, "", 0, nullptr, 3.5f, true},
    {8, nullptr, [](MissionPlayTest& t) { t.tapTag(slot::mission8Item.tag); }, 0, "", 0, nullptr,
     3.5f, true},
    {9, nullptr, [](MissionPlayTest& t) { t.rubTag(slot::mission9Item.tag, 5.5); },
     slot::mission9Picture.tag, "cursemission9item2.png", 43, "se_cursemission9se1.mp3", 1.0f,
     false},
    {10, nullptr, [](MissionPlayTest& t) { tapTimes(t, slot::mission10Target.tag, 10); }, 0, "", 0,
     "se_cursemission10se2.mp3", 1.0f, false},
    {11, nullptr,
     [](MissionPlayTest& t) {
         tapTimes(t, slot::mission11Target.tag, 3);
         // The cord's sound is due after half a second and shares one slot with the clear's.
         // Waiting 0.6 gets past it before the clear queues its own.
         t.play("run 0.6\n");  // the cord swings down
         t.tapTag(slot::mission11Item.tag);
     },
     slot::mission11Picture.tag, "cursemission11item2.png", 13, "se_cursemisson2se2.mp3", 2.0f,
     false},
    {12, nullptr,
     [](MissionPlayTest& t) {
         // The list order is the order the mission demands, and a piece tapped too early does not
         // count.
         for (const yomika::SceneSlot piece : {slot::mission12Item1, slot::mission12Item2,
                                               slot::mission12Item3, slot::mission12Item4})
             t.tapTag(piece.tag);
     },
     slot::mission12Picture.tag, "cursemission12item6.png", 14, "se_cursemisson2se2.mp3", 2.0f,
     false},
};

}  // namespace missiontest
