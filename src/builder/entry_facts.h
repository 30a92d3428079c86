// What the command entries of a game can do to it, read from their tokens
// without playing: the conditions they run under, the exits and moves they
// make, the things they bring into play or unlock, the messages they show
// and the points they give. The warnings and the map are drawn from these.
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

// One token of an entry: its code, its parameters, whether Not stands
// before it, and the place of its code among the entry's token words.
struct EntryToken {
    int Code = 0;
    int P1 = 0;
    int P2 = 0;
    bool Negated = false;
    int Word = 0;
};

// The conditions before an entry's first action. Those before the one that
// stands in front of the first Or must all hold; with Or, one of the
// alternatives must hold too (the condition before the first Or alone, then
// each run of conditions after an Or).
struct EntryConditions {
    std::vector<EntryToken> MustHold;
    std::vector<std::vector<EntryToken>> Alternatives;
};

struct EntryFacts {
    std::vector<EntryToken> Tokens;
    EntryConditions Conditions;
    // The rooms the entry's conditions let it run in (IfRoomEq, IfRoomGt,
    // IfRoomLt, negated or joined by Or); nothing when they do not tell.
    std::optional<std::set<int>> Rooms;
    std::vector<MadeExit> Exits;
    std::vector<int> Moves;      // rooms MovePlayer or MovePlayerRandom lead to
    std::set<int> Placed;        // things its actions put somewhere
    bool PlacesSubject = false;  // the command's noun is put somewhere
    std::set<int> Opened;        // nouns its actions unlock or open
    bool OpensSubject = false;   // the command's noun is unlocked or opened
    std::set<int> Messages;      // messages it shows
    int Points = 0;              // what its AddScore tokens give, each counted once
    // The entry ends the scan whenever it runs: its first tokens are actions
    // up to CommandDone, ScanStop, PlayerDies or Redirect. The code of that
    // token, or 0.
    int AlwaysStopsWith = 0;
};

// The facts of every entry, in the order of GameData::Entries.
std::vector<EntryFacts> ReadEntryFacts(const GameData& game);

// The rooms of the game in which all `conditions` about the player's room
// hold; nothing when none of them is about the room.
std::optional<std::set<int>> RoomsMeetingAll(const GameData& game,
                                             const std::vector<EntryToken>& conditions);

// Whether `room` is a room the game has (not a gap in the numbering).
bool IsGameRoom(const GameData& game, int room);

}  // namespace yarne::build
