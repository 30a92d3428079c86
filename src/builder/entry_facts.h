// What the command entries of a game can do to it, read from their tokens
// without playing: the exits and moves they make, the things they bring into
// play, the messages they show and the points they give. The warnings and
// the map are drawn from these.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "builder/game_data.h"

namespace yarne::build {

// An exit a SetExit makes: direction 1..12 (NORTH ... EXIT) to a room, or 0
// where it removes the exit.
struct MadeExit {
    int Direction = 0;
    int To = 0;
};

struct EntryFacts {
    // The rooms the entry's conditions let it run in (IfRoomEq, IfRoomGt,
    // IfRoomLt, alone or joined by Or); nothing when they do not tell.
    std::optional<std::set<int>> Rooms;
    std::vector<MadeExit> Exits;
    std::vector<int> Moves;      // rooms MovePlayer or MovePlayerRandom lead to
    std::set<int> Placed;        // things its actions put somewhere
    bool PlacesSubject = false;  // the command's noun is put somewhere
    std::set<int> Messages;      // messages it shows
    int Points = 0;              // what its AddScore tokens give, each counted once
};

// The facts of every entry, in the order of GameData::Entries.
std::vector<EntryFacts> ReadEntryFacts(const GameData& game);

// Whether `room` is a room the game has (not a gap in the numbering).
bool IsGameRoom(const GameData& game, int room);

}  // namespace yarne::build
