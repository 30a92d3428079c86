/*
 * Decides how much to say about the player's room, then lists the nouns and creatures in it. The
 * choice rests on the light, the room's Described mark and LastDescribedRoom, which DescribeRoom
 * compares with the current room before updating it. ListContents calls itself for open nouns, and
 * PrintDescription also calls it to show what an open noun holds.
 */
#include "texts/room_description.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "state/parts.h"
#include "texts/description.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// Two blanks a level reach this limit at depth 11; deeper levels stay there.
constexpr int kMaxIndent = 22;
constexpr int kMaxNestingDepth = kMaxNoun - kFirstNoun + 1;

void DescribeInFull(GameParts& g, int room) {
    PrintDescription(g, "ROOM_DESCR", room);
    if (RoomRecord* r = RoomAt(g.Play.World, room)) r->Described = true;
    ListContents(g, room, 1);
    ListCreatures(g, room);
}

// With the transcript on, a room the player stays in is named on the printer.
void DescribeForTranscript(GameParts& g, int room) {
    RoomRecord* r = RoomAt(g.Play.World, room);
    OutLn(g, "<< " + (r ? r->Name.str() : std::string()) + " >>");
    CountLines(g, 2);
    if (r) r->Described = true;
    ListContents(g, room, 1);
    ListCreatures(g, room);
}

}  // namespace

void DescribeRoom(GameParts& g, Detail detail) {
    GameState& s = g.Play.World.State;
    const RoomRecord* room = CurrentRoomRecord(g.Play.World);
    bool described = room && room->Described;
    bool arrived = s.CurrentRoom != s.LastDescribedRoom;
    // The script side is told whether the room had been described before this visit, so this must
    // come before DescribeInFull sets the mark.
    if (arrived) MarkArrival(g.Play.Script, described);

    if (!IsLit(g.Play.World)) {
        if (room && room->LightRequirement == 1)
            OutLn(g, "It is pitch black. You can see nothing, not even your hands.");
        else
            OutLn(g, "For some reason, you can't see anything here.");
    } else if (detail == Detail::Full || arrived || !described) {
        DescribeInFull(g, s.CurrentRoom);
    } else if (g.Console.Transcript) {
        DescribeForTranscript(g, s.CurrentRoom);
    }
    // Updated in the dark too, but Described stays unset there, so an unseen room still gets its
    // full text once it is lit.
    s.LastDescribedRoom = s.CurrentRoom;
}

void ListContents(GameParts& g, int location, int depth) {
    if (ContentsCountOf(g.Play.World, location) < 1) return;
    const int last = LastNounNumber(g.Play.World);
    for (int n = kFirstNoun; n <= last; ++n) {
        const NounRecord* noun = &g.Play.World.Nouns[static_cast<std::size_t>(n - kFirstNoun)];
        if (noun->Location != location) continue;
        PagingCheck(g);
        std::string line(static_cast<std::size_t>(std::min(2 * depth, kMaxIndent)), ' ');
        line += noun->ShortDescription.view();
        // Depth 1 is the room itself and shows a noun's position unless it is "none"; deeper
        // levels name the container instead.
        if (depth == 1 && !(noun->PositionText == "none"))
            line += " (" + noun->PositionText.str() + ")";
        if (depth > 1) line += " (in the " + LowerNameOf(g.Play.World, location).str() + ")";
        line += ' ';
        OutLn(g, line);
        CountLines(g);
        // Containers that hold each other would list for ever; no honest
        // nesting is deeper than the number of nouns.
        if (noun->IsOpen && depth < kMaxNestingDepth) ListContents(g, n, depth + 1);
    }
}

void ListCreatures(GameParts& g, int room) {
    const int last = LastCreatureNumber(g.Play.World);
    for (int c = kFirstCreature; c <= last; ++c) {
        const CreatureRecord* cr =
            &g.Play.World.Creatures[static_cast<std::size_t>(c - kFirstCreature)];
        if (cr->Location != room) continue;
        PagingCheck(g);
        OutLn(g, "  " + cr->ShortDescription.str());
        CountLines(g);
    }
}

}  // namespace yarne
