// Everything that play changes, as one value: the game state and the
// changing fields of the rooms, things and creatures (never their texts).
// Undo, SAVE, RESTORE and the autosave all take the game from and put it
// back through this value.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "world/field_count.h"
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
    FileCounts Files;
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

// Each record's changing fields, named once: `field(record's, kept)` is
// called for every one of them.
template <typename Record, typename Changes, typename Field>
void ForRoomChanges(Record& r, Changes& c, Field field) {
    field(r.Exits, c.Exits);
    field(r.ContentsCount, c.ContentsCount);
    field(r.Described, c.Described);
    field(r.EndsGame, c.EndsGame);
    field(r.WinsGame, c.WinsGame);
    field(r.LockedDoor, c.LockedDoor);
}

template <typename Record, typename Changes, typename Field>
void ForNounChanges(Record& r, Changes& c, Field field) {
    field(r.Location, c.Location);
    field(r.ContentsCount, c.ContentsCount);
    field(r.Shots, c.Shots);
    field(r.PositionAnchor, c.PositionAnchor);
    field(r.PositionText, c.PositionText);
    field(r.IsAnchor, c.IsAnchor);
    field(r.IsOn, c.IsOn);
    field(r.IsOpen, c.IsOpen);
    field(r.IsLocked, c.IsLocked);
    field(r.CanShoot, c.CanShoot);
}

template <typename Record, typename Changes, typename Field>
void ForCreatureChanges(Record& r, Changes& c, Field field) {
    field(r.Location, c.Location);
    field(r.ContentsCount, c.ContentsCount);
    field(r.Provocations, c.Provocations);
    field(r.Anger, c.Anger);
    field(r.Follows, c.Follows);
    field(r.Hostile, c.Hostile);
}

static_assert(FieldCount<RoomChanges>() == 6, "a room field left out of ForRoomChanges");
static_assert(FieldCount<NounChanges>() == 10, "a noun field left out of ForNounChanges");
static_assert(FieldCount<CreatureChanges>() == 6,
              "a creature field left out of ForCreatureChanges");

inline constexpr auto kTakeField = [](const auto& record, auto& kept) { kept = record; };
inline constexpr auto kPutField = [](auto& record, const auto& kept) { record = kept; };

// One record's changing fields, taken from it and put back into it.
inline void TakeRoomChanges(const RoomRecord& r, RoomChanges& c) {
    ForRoomChanges(r, c, kTakeField);
}
inline void PutRoomChanges(const RoomChanges& c, RoomRecord& r) {
    ForRoomChanges(r, c, kPutField);
}
inline void TakeNounChanges(const NounRecord& r, NounChanges& c) {
    ForNounChanges(r, c, kTakeField);
}
inline void PutNounChanges(const NounChanges& c, NounRecord& r) {
    ForNounChanges(r, c, kPutField);
}
inline void TakeCreatureChanges(const CreatureRecord& r, CreatureChanges& c) {
    ForCreatureChanges(r, c, kTakeField);
}
inline void PutCreatureChanges(const CreatureChanges& c, CreatureRecord& r) {
    ForCreatureChanges(r, c, kPutField);
}

// Whether two values hold the same game. The file counts, which count what
// happened to files, are not compared.
bool SameGame(const PlayState& a, const PlayState& b);

}  // namespace yarne
