// EXAMINE (LOOK AT, INSPECT, CHECK): the author's description of a thing or
// a creature, or the answer about the room's doors. Light plays no part.
#include "verbs/examine.h"

#include <string>

#include "console/console.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "texts/description.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// EXAMINE DOOR with no noun called DOOR in the room: the room's own doors.
void DescribeDoors(GameParts& g) {
    const RoomRecord* room = CurrentRoomRecord(g.Play.World);
    if (room && room->LockedDoor)
        OutLn(g, "It looks like a solid, locked door.");
    else
        OutLn(g, "The doors here all look pretty much like doors.");
}

// A noun is seen when it is with the player or effectively here.
void ExamineNounRecord(GameParts& g, int noun, const std::string& word) {
    if (IsPresent(g.Play.World, noun) || EffectiveLocation(g.Play.World, noun) == kCarried)
        PrintDescription(g, "NOUN_DESCR", noun);
    else
        OutLn(g, "I see no " + word + " here.");
}

// A creature is seen only when it stands in the room itself.
void ExamineCreature(GameParts& g, const std::string& upper) {
    const int c = CreatureNumberOf(g, upper, g.Play.Parsed.ObjectAdjective);
    const std::string word = LowerCase(upper);
    const CreatureRecord* creature = CreatureAt(g.Play.World, c);
    if (creature && creature->Location == g.Play.World.State.CurrentRoom)
        PrintDescription(g, "CREATURE_DESCR", c);
    else
        OutLn(g, "The " + word + " isn't here.");
}

}  // namespace

// Decides by the parsed noun and its number; the word given is used for the
// creature look-up and in the answers.
void ExamineNoun(GameParts& g, const Word& word) {
    const std::string upper = TrimUpper(word.view());
    const ParsedCommand& command = g.Play.Parsed;
    if (command.Noun == "ALL") return OutLn(g, "Not everything at once! Pick one thing at a time!");
    if (command.Noun == "DOOR" &&
        EffectiveLocation(g.Play.World, command.NounNumber) != g.Play.World.State.CurrentRoom)
        return DescribeDoors(g);
    if (IsNoun(g.Play.World, command.NounNumber))
        return ExamineNounRecord(g, command.NounNumber, LowerCase(upper));
    ExamineCreature(g, upper);
}

}  // namespace yarne
