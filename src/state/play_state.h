// Everything that play changes, as one value: the game state and the
// changing fields of the rooms, things and creatures (never their texts).
// Undo, SAVE, RESTORE and the autosave all take the game from and put it
// back through this value.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "world/fixed_string.h"
#include "world/world.h"

namespace yarne {

struct Game;

// The fields of the records that play changes. Laid out without padding,
// so that two values compare byte by byte.
struct RoomChanges {
    std::array<std::int16_t, kExitCount> Exits{};
    std::int16_t ContentsCount = 0;
    bool Described = false;
    bool EndsGame = false;
    bool WinsGame = false;
    bool LockedDoor = false;
};

struct NounChanges {
    std::int16_t Location = 0;
    std::int16_t ContentsCount = 0;
    std::int16_t Shots = 0;
    std::int16_t PositionAnchor = 0;
    Word PositionText;
    bool IsAnchor = false;
    bool IsOn = false;
    bool IsOpen = false;
    bool IsLocked = false;
    bool CanShoot = false;
};

struct CreatureChanges {
    std::int16_t Location = 0;
    std::int16_t ContentsCount = 0;
    std::int16_t Provocations = 0;
    std::int16_t Anger = 0;
    bool Follows = false;
    bool Hostile = false;
};

struct PlayState {
    GameState State;
    std::array<RoomChanges, kMaxRoom + 1> Rooms{};
    std::array<NounChanges, kMaxNoun - kFirstNoun + 1> Nouns{};
    std::array<CreatureChanges, kMaxCreature - kFirstCreature + 1> Creatures{};
};

// The world's changing values, written into `into` (whose other bytes stay
// as they are).
void TakePlayState(const World& w, PlayState& into);
PlayState TakePlayState(const World& w);
// Puts the values back into the world; its texts and fixed values stay.
// Every record counts as touched.
void PutPlayState(const PlayState& p, World& w);

// One record's changing fields, taken from it and put back into it.
inline void TakeRoom(const RoomRecord& r, RoomChanges& c) {
    c.Exits = r.Exits;
    c.ContentsCount = r.ContentsCount;
    c.Described = r.Described;
    c.EndsGame = r.EndsGame;
    c.WinsGame = r.WinsGame;
    c.LockedDoor = r.LockedDoor;
}

inline void PutRoom(const RoomChanges& c, RoomRecord& r) {
    r.Exits = c.Exits;
    r.ContentsCount = c.ContentsCount;
    r.Described = c.Described;
    r.EndsGame = c.EndsGame;
    r.WinsGame = c.WinsGame;
    r.LockedDoor = c.LockedDoor;
}

inline void TakeNoun(const NounRecord& r, NounChanges& c) {
    c.Location = r.Location;
    c.ContentsCount = r.ContentsCount;
    c.Shots = r.Shots;
    c.PositionAnchor = r.PositionAnchor;
    c.PositionText = r.PositionText;
    c.IsAnchor = r.IsAnchor;
    c.IsOn = r.IsOn;
    c.IsOpen = r.IsOpen;
    c.IsLocked = r.IsLocked;
    c.CanShoot = r.CanShoot;
}

inline void PutNoun(const NounChanges& c, NounRecord& r) {
    r.Location = c.Location;
    r.ContentsCount = c.ContentsCount;
    r.Shots = c.Shots;
    r.PositionAnchor = c.PositionAnchor;
    r.PositionText = c.PositionText;
    r.IsAnchor = c.IsAnchor;
    r.IsOn = c.IsOn;
    r.IsOpen = c.IsOpen;
    r.IsLocked = c.IsLocked;
    r.CanShoot = c.CanShoot;
}

inline void TakeCreature(const CreatureRecord& r, CreatureChanges& c) {
    c.Location = r.Location;
    c.ContentsCount = r.ContentsCount;
    c.Provocations = r.Provocations;
    c.Anger = r.Anger;
    c.Follows = r.Follows;
    c.Hostile = r.Hostile;
}

inline void PutCreature(const CreatureChanges& c, CreatureRecord& r) {
    r.Location = c.Location;
    r.ContentsCount = c.ContentsCount;
    r.Provocations = c.Provocations;
    r.Anger = c.Anger;
    r.Follows = c.Follows;
    r.Hostile = c.Hostile;
}

// Whether two game states are the same, SaveCount and RestoreCount aside
// (compared field by field: the record has padding between its fields).
bool SameState(const GameState& a, const GameState& b);

// Whether two values hold the same game. SaveCount and RestoreCount, which
// count what happened to files, are not compared.
bool SameGame(const PlayState& a, const PlayState& b);

// The numbers of the loaded records, as the world's own look-ups give them.
inline int LastRoomNumber(const PlayState& p) {
    return p.State.LastRoom < kMaxRoom ? p.State.LastRoom : kMaxRoom;
}
inline int LastNounNumber(const PlayState& p) {
    return p.State.LastNoun < kMaxNoun ? p.State.LastNoun : kMaxNoun;
}
inline int LastCreatureNumber(const PlayState& p) {
    return p.State.LastCreature < kMaxCreature ? p.State.LastCreature : kMaxCreature;
}

}  // namespace yarne
