/*
 * Carries the player from room to room and lists the ways out. A typed direction is looked up in
 * the current room's exits, a result that is no room is refused, and a hostile creature may then
 * bar the way. A special passage skips both of those checks and prints its own text first. Both
 * routes end in EnterRoom, which changes the current room.
 */
#include "verbs/movement.h"

#include <array>

#include "console/console.h"
#include "state/parts.h"
#include "texts/description.h"
#include "world/changes.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// The order in which LIST EXITS names them.
struct ListedExit {
    ExitSlot Slot;
    const char* Text;
};
// Each entry carries its slot number, so this order is free to differ from that of the exits in a
// room record.
constexpr std::array<ListedExit, kExitCount> kListingOrder{{
    {kExitNorth, "north "},
    {kExitNorthwest, "northwest "},
    {kExitWest, "west "},
    {kExitSouthwest, "southwest "},
    {kExitSouth, "south "},
    {kExitSoutheast, "southeast "},
    {kExitEast, "east "},
    {kExitNortheast, "northeast "},
    {kExitUp, "up "},
    {kExitDown, "down "},
    {kExitEnter, "enter "},
    {kExitExit, "exit "},
}};

// The position of the verb in kDirectionWords is also the index into Exits, so the two must keep
// one order. An unknown verb gives 0.
int ExitDestination(const GameParts& g, std::string_view verb) {
    const RoomRecord* room = CurrentRoomRecord(g.Play.World);
    if (!room) return 0;
    for (int slot = 0; slot < kExitCount; ++slot)
        if (verb == kDirectionWords[slot]) return room->Exits[slot];
    return 0;
}

// The highest-numbered hostile creature standing in the current room.
const CreatureRecord* Blocker(const GameParts& g) {
    const CreatureRecord* blocker = nullptr;
    for (int c = kFirstCreature; c <= LastCreatureNumber(g.Play.World); ++c) {
        const CreatureRecord* cr = CreatureAt(g.Play.World, c);
        if (cr->Location == g.Play.World.State.CurrentRoom && cr->Hostile) blocker = cr;
    }
    return blocker;
}

void EnterRoom(GameParts& g, int destination) {
    // Must come before the next line, which overwrites the number of the room being left.
    MoveFollowers(g.Play.World, g.Play.World.State.CurrentRoom, destination);
    g.Play.World.State.CurrentRoom = static_cast<std::int16_t>(destination);
    // Cleared on return visits too; EndGame counts rooms by this same flag.
    if (RoomRecord* room = RoomAt(g.Play.World, destination)) room->Described = false;
}

}  // namespace

void GoDirection(GameParts& g, std::string_view verb) {
    int destination = ExitDestination(g, verb);
    if (!IsRoom(g.Play.World, destination)) {
        if (verb == "ENTER")
            OutLn(g, "There's nothing to enter here!");
        else if (verb == "EXIT")
            OutLn(g, "Exiting doesn't seem appropriate just now.");
        else
            OutLn(g, "You can't go " + LowerCase(verb) + " from here!");
        return;
    }
    // A creature blocks only while there is light; in the dark the player slips past.
    if (const CreatureRecord* blocker = Blocker(g); blocker && IsLit(g.Play.World)) {
        OutLn(g, "The " + LowerCase(blocker->Name.view()) +
                     " blocks your way and will not let you leave!");
        return;
    }
    EnterRoom(g, destination);
}

void ListExits(GameParts& g, int room) {
    const RoomRecord* r = RoomAt(g.Play.World, room);
    if (!IsLit(g.Play.World)) {
        OutLn(g, "It is too dark to see any exits!");
    } else {
        std::string line = "Obvious directions: ";
        std::string listed;
        // Every text ends in a space, so exits north and up build "north up ".
        for (const auto& e : kListingOrder)
            if (r && IsRoom(g.Play.World, r->Exits[e.Slot])) listed += e.Text;
        if (listed.empty()) {
            OutLn(g, line + "NONE");
            OutLn(g, " ");
        } else {
            OutLn(g, line + listed + " ");
        }
    }
    CountLines(g);
}

void TakeSpecialPassage(GameParts& g, int destination) {
    if (IsRoom(g.Play.World, destination)) {
        // The room test above guards this index.
        const DescriptionRef& special = g.Story.Descriptions.Index.Special[destination];
        if (special.Start >= 1 && special.Length >= 1) PrintDescription(g, "SPECIAL", destination);
    }
    EnterRoom(g, destination);
}

}  // namespace yarne
