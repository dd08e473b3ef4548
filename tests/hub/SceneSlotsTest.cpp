// The tag and z-order of every child of the main scene, pinned with the numbers themselves:
// a slot swapped or renumbered in the table fails here, whatever else still agrees with it.
#include <gtest/gtest.h>

#include "game/kit/SceneSlots.h"

namespace hubtest {
namespace {

namespace slot = yomika::slot;

// Compares two lists with the slot constants: `rows` for those that carry a tag and a z together,
// `numbers` for the plain integers. It sees just what is listed, so a new slot needs an entry of
// its own here, and a number changed on purpose has to change in both places.
TEST(SceneSlots, EveryTagAndZOrderIsTheGamesOwn) {
    struct Row {
        const char* name;
        yomika::SceneSlot slot;
        int tag;
        int z;
    };
    // The tags are not unique, so no check for duplicates would hold here. messageLayer and
    // careReplyLayer both have tag 19, with z 70 and 68, and the hit zones of missions 2 and 6
    // both have tag 52, with z 34 and 50. A lookup by tag 19 therefore can't tell a message from a
    // care reply; HubTest relies on this when one null check on that tag covers both. Many layers
    // share a z too, such as 68 for the menus.
    const Row rows[] = {
        {"mainLayer", slot::mainLayer, 1, 1},
        {"darkRoom", slot::darkRoom, 2, 47},
        {"litRoom", slot::litRoom, 3, 4},
        {"doll", slot::doll, 5, 23},
        {"hair2", slot::hair2, 7, 25},
        {"hair3", slot::hair3, 8, 26},
        {"hair4", slot::hair4, 9, 27},
        {"hair5", slot::hair5, 10, 28},
        {"messageLayer", slot::messageLayer, 19, 70},
        {"careReplyLayer", slot::careReplyLayer, 19, 68},
        {"levelUpLayer", slot::levelUpLayer, 20, 69},
        {"calendar", slot::calendar, 21, 49},
        {"careGaugeFrame", slot::careGaugeFrame, 22, 2},
        {"careMeter", slot::careMeter, 23, 3},
        {"expGaugeFrame", slot::expGaugeFrame, 24, 51},
        {"expBar", slot::expBar, 25, 52},
        {"grudgeLabel", slot::grudgeLabel, 26, 53},
        {"levelLabel", slot::levelLabel, 27, 53},
        {"nextLevelLabel", slot::nextLevelLabel, 28, 53},
        {"prayButton", slot::prayButton, 34, 60},
        {"lightSwitch", slot::lightSwitch, 35, 61},
        {"scissors", slot::scissors, 37, 37},
        {"footer", slot::footer, 38, 62},
        {"careMenu", slot::careMenu, 41, 68},
        {"recordsMenu", slot::recordsMenu, 42, 68},
        {"helpCallMenu", slot::helpCallMenu, 43, 68},
        {"othersMenu", slot::othersMenu, 44, 68},
        {"prayParticles", slot::prayParticles, 45, 39},
        {"levelUpParticles", slot::levelUpParticles, 46, 48},
        {"hairCutParticles", slot::hairCutParticles, 47, 40},
        {"burstParticles", slot::burstParticles, 48, 56},
        {"helpCallPopUp", slot::helpCallPopUp, 49, 72},
        {"letterButton", slot::letterButton, 50, 24},
        {"letterPopUp", slot::letterPopUp, 51, 68},
        {"mission2HitZone", slot::mission2HitZone, 52, 34},
        {"mission6HitZone", slot::mission6HitZone, 52, 50},
        {"mission2Item", slot::mission2Item, 53, 34},
        {"missionPicture", slot::missionPicture, 54, 11},
        {"mission3Item", slot::mission3Item, 55, 11},
        {"mission3Picture", slot::mission3Picture, 56, 41},
        {"mission4Item", slot::mission4Item, 57, 11},
        {"mission5Item", slot::mission5Item, 59, 7},
        {"mission5Picture", slot::mission5Picture, 60, 6},
        {"mission7Item", slot::mission7Item, 61, 11},
        {"mission8Item", slot::mission8Item, 62, 33},
        {"mission9Item", slot::mission9Item, 63, 42},
        {"mission9Picture", slot::mission9Picture, 64, 43},
        {"mission10Target", slot::mission10Target, 65, 9},
        {"mission10Item", slot::mission10Item, 66, 8},
        {"mission11Target", slot::mission11Target, 67, 10},
        {"mission11Item", slot::mission11Item, 68, 44},
        {"mission11Picture", slot::mission11Picture, 69, 13},
        {"mission12Item1", slot::mission12Item1, 70, 16},
        {"mission12Item2", slot::mission12Item2, 71, 17},
        {"mission12Item3", slot::mission12Item3, 72, 18},
        {"mission12Item4", slot::mission12Item4, 73, 19},
        {"mission12Decoration", slot::mission12Decoration, 74, 15},
        {"mission12Picture", slot::mission12Picture, 75, 14},
        {"debugButton", slot::debugButton, 76, 55},
        {"gameOverLayer", slot::gameOverLayer, 77, 70},
        {"ending1aLayer", slot::ending1aLayer, 78, 70},
        {"ending1Layer", slot::ending1Layer, 79, 70},
        {"debugLayer", slot::debugLayer, 80, 68},
        {"ending2aLayer", slot::ending2aLayer, 81, 70},
        {"ending2bLayer", slot::ending2bLayer, 82, 70},
        {"ending3aLayer", slot::ending3aLayer, 84, 70},
        {"ending3bLayer", slot::ending3bLayer, 85, 70},
        {"ending3dLayer", slot::ending3dLayer, 87, 70},
        {"ending3LetterButton", slot::ending3LetterButton, 88, 24},
        {"ending3LetterPopUp", slot::ending3LetterPopUp, 89, 68},
        {"eventBanner", slot::eventBanner, 91, 67},
        {"ending3Particles", slot::ending3Particles, 94, 46},
    };
    for (const Row& row : rows) {
        // Names the slot in a failure, which would otherwise show bare numbers. The checks are
        // EXPECT, so a single run reports every row that differs.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.slot.tag, row.tag);
        EXPECT_EQ(row.slot.z, row.z);
    }

    // The bases are added to an index. HubTest reaches the menu buttons as 10 + k for k from 1 to
    // 4, which gives 11 to 14, and the first inactive button as 14 + 1 = 15; a menu base of 11
    // would put the fourth button on that same 15. The creature starts lie 10000 apart, so an
    // offset below 10000 stays within its own range: 10000 + 9999 = 19999. prayParticlesTag and
    // missionHitZoneTag repeat the 45 and 52 of the rows above and must move with them.
    const std::pair<int, int> numbers[] = {
        {slot::menuButtonTagBase, 10},
        {slot::inactiveButtonTagBase, 14},
        {slot::menuBarZ, 63},
        {slot::gaugeTitleZ, 53},
        {slot::prayParticlesTag, 45},
        {slot::missionHitZoneTag, 52},
        {slot::floorCreatureTagStart, 10000},
        {slot::backCreatureTagStart, 20000},
        {slot::wallCreatureTagStart, 30000},
        {slot::creatureAuraTagStart, 40000},
        {slot::floorCreatureZ, 35},
        {slot::backCreatureZ, 22},
        {slot::wallCreatureZ, 21},
        {slot::creatureAuraZ, 36},
        {slot::retiredCreatureZ, 20},
        {slot::creatureSheetZ, 0},
    };
    // No name is traced here, but the pinned values all differ, so the one in a failure identifies
    // its entry.
    for (const auto& [inTable, pinned] : numbers)
        EXPECT_EQ(inTable, pinned);
}

}  // namespace
}  // namespace hubtest
