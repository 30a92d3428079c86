// HELP, WAIT and YELL: verbs that take no noun.
#include "verbs/small_verbs.h"

#include <array>

#include "console/console.h"
#include "state/parts.h"
#include "texts/description.h"

namespace yarne {
namespace {

// Only the start of the room's hint is looked at, not its length.
bool RoomHasHelp(const GameParts& g) {
    const int room = g.Play.World.State.CurrentRoom;
    return IsRoom(g.Play.World, room) && g.Story.Descriptions.Index.HelpNounDescr[room].Start > 0;
}

constexpr std::array<const char*, 7> kYell{
    " ",
    "YYYYAAAAAAAUUUUUUGGGGGGGHHHHHHH YAI YAI YOW! AAAAUUUUGGGHHHH!!",
    " ",
    "Your voice echoes loudly through the area, and the volume of ",
    "your shriek causes the very ground to vibrate. You feel much ",
    "better having let out some steam, but nothing else has changed.",
    " ",
};

}  // namespace

void ShowHelp(GameParts& g) {
    if (RoomHasHelp(g))
        PrintDescription(g, "HELP", g.Play.World.State.CurrentRoom);
    else
        OutLn(g, "Sorry, you're on your own here.");
}

void WaitTurn(GameParts& g) {
    OutLn(g, "Time passes...");
}

void Yell(GameParts& g) {
    for (const char* line : kYell) OutLn(g, line);
}

}  // namespace yarne
