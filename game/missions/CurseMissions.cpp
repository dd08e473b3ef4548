// The list of curse missions. A new mission is a file of its own and one line here.
#include "game/missions/CurseMission.h"
#include "game/missions/CurseMission7.h"

namespace yomika {

// Declared here because no header does it. Name and parameter must match the definition in the
// mission's own file, or the program will not link. Mission 7 is absent since its class comes from
// its header.
std::unique_ptr<CurseMission> makeCurseMission2(Room& room);
std::unique_ptr<CurseMission> makeCurseMission3(Room& room);
std::unique_ptr<CurseMission> makeCurseMission4(Room& room);
std::unique_ptr<CurseMission> makeCurseMission5(Room& room);
std::unique_ptr<CurseMission> makeCurseMission6(Room& room);
std::unique_ptr<CurseMission> makeCurseMission8(Room& room);
std::unique_ptr<CurseMission> makeCurseMission9(Room& room);
std::unique_ptr<CurseMission> makeCurseMission10(Room& room);
std::unique_ptr<CurseMission> makeCurseMission11(Room& room);
std::unique_ptr<CurseMission> makeCurseMission12(Room& room);

// The missions work on this room, so it must outlive them. Some hand it delayed calls that capture
// their own address; holding each by pointer keeps that address fixed while the vector grows.
std::vector<std::unique_ptr<CurseMission>> makeCurseMissions(Room& room) {
    std::vector<std::unique_ptr<CurseMission>> missions;
    // Kept in mission order from 2 to 12, so mission 5 sits at index 3.
    missions.push_back(makeCurseMission2(room));
    missions.push_back(makeCurseMission3(room));
    missions.push_back(makeCurseMission4(room));
    missions.push_back(makeCurseMission5(room));
    missions.push_back(makeCurseMission6(room));
    missions.push_back(std::make_unique<CurseMission7>(room));
    missions.push_back(makeCurseMission8(room));
    missions.push_back(makeCurseMission9(room));
    missions.push_back(makeCurseMission10(room));
    missions.push_back(makeCurseMission11(room));
    missions.push_back(makeCurseMission12(room));
    return missions;
}

}  // namespace yomika
