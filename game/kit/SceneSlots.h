#pragma once

namespace yomika {

// Where each child of the main scene lives: its tag (how every part of the game finds it)
// and its z-order (what covers what). Tags need not be unique: layers added anew each time
// share the tag of earlier, hidden ones, and a lookup returns the first in child order.
struct SceneSlot {
    int tag;
    int z;
};

namespace slot {

inline constexpr SceneSlot mainLayer{1, 1};
inline constexpr SceneSlot darkRoom{2, 47};
inline constexpr SceneSlot litRoom{3, 4};
inline constexpr SceneSlot doll{5, 23};
inline constexpr SceneSlot hair2{7, 25};
inline constexpr SceneSlot hair3{8, 26};
inline constexpr SceneSlot hair4{9, 27};
inline constexpr SceneSlot hair5{10, 28};
// Menu-bar buttons 1 to 4 are tags 11 to 14, their inactive pictures 15 to 18.
inline constexpr int menuButtonTagBase = 10;
inline constexpr int inactiveButtonTagBase = 14;
inline constexpr int menuBarZ = 63;
inline constexpr SceneSlot messageLayer{19, 70};
// The opening narration and the tutorial's help pages share the message overlay's place.
inline constexpr SceneSlot openingLayer{19, 70};
inline constexpr SceneSlot tutorialPage{19, 70};
inline constexpr SceneSlot careReplyLayer{19, 68};
inline constexpr SceneSlot levelUpLayer{20, 69};
inline constexpr SceneSlot calendar{21, 49};
inline constexpr SceneSlot careGaugeFrame{22, 2};
inline constexpr SceneSlot careMeter{23, 3};
inline constexpr SceneSlot expGaugeFrame{24, 51};
inline constexpr SceneSlot expBar{25, 52};
inline constexpr SceneSlot grudgeLabel{26, 53};
inline constexpr SceneSlot levelLabel{27, 53};
inline constexpr SceneSlot nextLevelLabel{28, 53};
inline constexpr int gaugeTitleZ = 53;  // the care gauge's title has no tag
inline constexpr SceneSlot prayButton{34, 60};
inline constexpr SceneSlot lightSwitch{35, 61};
inline constexpr SceneSlot scissors{37, 37};
inline constexpr SceneSlot footer{38, 62};
inline constexpr SceneSlot careMenu{41, 68};
inline constexpr SceneSlot recordsMenu{42, 68};
inline constexpr SceneSlot helpCallMenu{43, 68};
inline constexpr SceneSlot othersMenu{44, 68};
inline constexpr int prayParticlesTag = 45;  // z 39 for prayers, 57 or 58 for praise
inline constexpr SceneSlot prayParticles{45, 39};
inline constexpr SceneSlot levelUpParticles{46, 48};
inline constexpr SceneSlot hairCutParticles{47, 40};
inline constexpr SceneSlot burstParticles{48, 56};
inline constexpr SceneSlot helpCallPopUp{49, 72};
inline constexpr SceneSlot letterButton{50, 24};
inline constexpr SceneSlot letterPopUp{51, 68};
inline constexpr int missionHitZoneTag = 52;  // z 34 (mission 2) or 50 (mission 6)
inline constexpr SceneSlot mission2HitZone{52, 34};
inline constexpr SceneSlot mission6HitZone{52, 50};
inline constexpr SceneSlot mission2Item{53, 34};
inline constexpr SceneSlot missionPicture{54, 11};  // missions 2 and 6
inline constexpr SceneSlot mission3Item{55, 11};
inline constexpr SceneSlot mission3Picture{56, 41};
inline constexpr SceneSlot mission4Item{57, 11};
inline constexpr SceneSlot mission5Item{59, 7};
inline constexpr SceneSlot mission5Picture{60, 6};
inline constexpr SceneSlot mission7Item{61, 11};
inline constexpr SceneSlot mission8Item{62, 33};
inline constexpr SceneSlot mission9Item{63, 42};
inline constexpr SceneSlot mission9Picture{64, 43};
inline constexpr SceneSlot mission10Target{65, 9};
inline constexpr SceneSlot mission10Item{66, 8};
inline constexpr SceneSlot mission11Target{67, 10};
inline constexpr SceneSlot mission11Item{68, 44};
inline constexpr SceneSlot mission11Picture{69, 13};
inline constexpr SceneSlot mission12Item1{70, 16};
inline constexpr SceneSlot mission12Item2{71, 17};
inline constexpr SceneSlot mission12Item3{72, 18};
inline constexpr SceneSlot mission12Item4{73, 19};
inline constexpr SceneSlot mission12Decoration{74, 15};
inline constexpr SceneSlot mission12Picture{75, 14};
inline constexpr SceneSlot debugButton{76, 55};
inline constexpr SceneSlot gameOverLayer{77, 70};
inline constexpr SceneSlot ending1aLayer{78, 70};
inline constexpr SceneSlot ending1Layer{79, 70};
inline constexpr SceneSlot debugLayer{80, 68};
inline constexpr SceneSlot ending2aLayer{81, 70};
inline constexpr SceneSlot ending2bLayer{82, 70};
inline constexpr SceneSlot ending3aLayer{84, 70};
inline constexpr SceneSlot ending3bLayer{85, 70};
inline constexpr SceneSlot ending3dLayer{87, 70};
inline constexpr SceneSlot ending3LetterButton{88, 24};
inline constexpr SceneSlot ending3LetterPopUp{89, 68};
inline constexpr SceneSlot eventBanner{91, 67};
inline constexpr SceneSlot ending3Particles{94, 46};

// Creatures and their auras take consecutive tags from these starts.
inline constexpr int floorCreatureTagStart = 10000;
inline constexpr int backCreatureTagStart = 20000;
inline constexpr int wallCreatureTagStart = 30000;
inline constexpr int creatureAuraTagStart = 40000;
inline constexpr int floorCreatureZ = 35;
inline constexpr int backCreatureZ = 22;
inline constexpr int wallCreatureZ = 21;
inline constexpr int creatureAuraZ = 36;
inline constexpr int retiredCreatureZ = 20;  // driven away or retired
inline constexpr int creatureSheetZ = 0;

}  // namespace slot
}  // namespace yomika
