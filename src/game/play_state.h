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
void PutPlayState(const PlayState& p, World& w);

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
