// The world model: the records of one loaded game and the global game state.
#pragma once

#include <array>
#include <cstdint>

#include "world/records.h"

namespace yarne {

// The thing-number space shared by places and things.
inline constexpr int kNowhere = 0;
inline constexpr int kCarried = 1;
inline constexpr int kFirstRoom = 2;
inline constexpr int kMaxRoom = 199;
inline constexpr int kFirstNoun = 200;
inline constexpr int kMaxNoun = 299;
inline constexpr int kFirstCreature = 300;
inline constexpr int kMaxCreature = 399;
inline constexpr int kWorn = 1000;
// The last described room before any room was described: no room's number.
inline constexpr std::int16_t kNoRoomDescribed = 1000;
inline constexpr int kAnyone = 106;
inline constexpr int kEveryone = 107;
inline constexpr int kVerbSlots = 400;
inline constexpr int kMaxCommandEntries = 400;
// The script state: flags 0..255, turn counters and variables 0..9.
inline constexpr int kFlagCount = 256;
inline constexpr int kCounterCount = 10;
inline constexpr int kVariableCount = 10;
inline bool IsFlagNumber(int n) {
    return n >= 0 && n < kFlagCount;
}
inline bool IsCounterNumber(int n) {
    return n >= 0 && n < kCounterCount;
}
inline bool IsVariableNumber(int n) {
    return n >= 0 && n < kVariableCount;
}

// How often the game was saved and restored: what happened to files, not in
// the game. SAVE, RESTORE and the autosave keep them; undo leaves them as
// they stand and no comparison of two games looks at them.
struct FileCounts {
    std::int16_t SaveCount = 0;
    std::int16_t RestoreCount = 0;
    bool operator==(const FileCounts&) const = default;
};

// The global game variables. Every field takes part in the comparison (undo
// tells a step by it).
struct GameState {
    std::int16_t CurrentRoom = 0;
    std::int16_t StartRoom = 0;
    std::int16_t LastDescribedRoom = kNoRoomDescribed;
    std::int16_t LastRoom = 0;
    std::int16_t LastNoun = 0;
    std::int16_t LastCreature = 0;
    std::int16_t CommandEntryCount = 0;
    bool HasCommands = false;
    std::int16_t TreasureRoom = 0;
    std::int16_t MaxScore = 0;
    std::int16_t Score = 0;
    std::int16_t TurnCount = 0;
    std::int16_t CurrentLife = 1;
    std::int16_t CarriedCount = 0;
    std::int16_t WornCount = 0;
    bool Verbose = true;
    bool PlayerDead = false;
    bool GameWon = false;
    bool GameEnded = false;
    std::array<bool, kFlagCount> Flags{};
    std::array<std::int16_t, kCounterCount> TurnCounters{};
    std::array<std::int16_t, kVariableCount> ScriptVariables{};
    bool FirstCommandPending = true;
    bool FirstCommand = false;
    bool operator==(const GameState&) const = default;
};

// The records handed out for change (through RoomAt, NounAt and CreatureAt
// on a world that may change) since the undo history last looked: only they
// can differ from what it holds. By thing number; All after the whole world
// was put in place at once.
struct TouchedRecords {
    std::array<std::uint64_t, (kMaxCreature + 64) / 64> Bits{};
    bool All = false;
    void Mark(int n) { Bits[static_cast<std::size_t>(n) >> 6] |= std::uint64_t{1} << (n & 63); }
};

struct World {
    // Indexed by thing number; entries outside the loaded ranges hold no record.
    std::array<RoomRecord, kMaxRoom + 1> Rooms{};
    std::array<NounRecord, kMaxNoun - kFirstNoun + 1> Nouns{};
    std::array<CreatureRecord, kMaxCreature - kFirstCreature + 1> Creatures{};
    GameState State;
    FileCounts Files;
    TouchedRecords Touched;
};

// The highest numbers in use, kept inside the record tables whatever the
// loaded counts say: of a game state, and of what holds one (the world, a
// play state).
inline int LastRoomNumber(const GameState& s) {
    return s.LastRoom < kMaxRoom ? s.LastRoom : kMaxRoom;
}
inline int LastNounNumber(const GameState& s) {
    return s.LastNoun < kMaxNoun ? s.LastNoun : kMaxNoun;
}
inline int LastCreatureNumber(const GameState& s) {
    return s.LastCreature < kMaxCreature ? s.LastCreature : kMaxCreature;
}
template <typename Holder>
requires requires(const Holder& h) {
    h.State.LastRoom;
}
inline int LastRoomNumber(const Holder& h) {
    return LastRoomNumber(h.State);
}
template <typename Holder>
requires requires(const Holder& h) {
    h.State.LastNoun;
}
inline int LastNounNumber(const Holder& h) {
    return LastNounNumber(h.State);
}
template <typename Holder>
requires requires(const Holder& h) {
    h.State.LastCreature;
}
inline int LastCreatureNumber(const Holder& h) {
    return LastCreatureNumber(h.State);
}

// Classification by the loaded ranges.
inline bool IsRoom(const World& w, int n) {
    return n >= kFirstRoom && n <= LastRoomNumber(w);
}
inline bool IsNoun(const World& w, int n) {
    return n >= kFirstNoun && n <= LastNounNumber(w);
}
inline bool IsCreature(const World& w, int n) {
    return n >= kFirstCreature && n <= LastCreatureNumber(w);
}
inline bool IsThing(const World& w, int n) {
    return IsNoun(w, n) || IsCreature(w, n);
}

// Record look-ups: nullptr for any number without a loaded record.
inline RoomRecord* RoomAt(World& w, int n) {
    if (!IsRoom(w, n)) return nullptr;
    w.Touched.Mark(n);
    return &w.Rooms[n];
}
inline const RoomRecord* RoomAt(const World& w, int n) {
    return IsRoom(w, n) ? &w.Rooms[n] : nullptr;
}
inline NounRecord* NounAt(World& w, int n) {
    if (!IsNoun(w, n)) return nullptr;
    w.Touched.Mark(n);
    return &w.Nouns[n - kFirstNoun];
}
inline const NounRecord* NounAt(const World& w, int n) {
    return IsNoun(w, n) ? &w.Nouns[n - kFirstNoun] : nullptr;
}
inline CreatureRecord* CreatureAt(World& w, int n) {
    if (!IsCreature(w, n)) return nullptr;
    w.Touched.Mark(n);
    return &w.Creatures[n - kFirstCreature];
}
inline const CreatureRecord* CreatureAt(const World& w, int n) {
    return IsCreature(w, n) ? &w.Creatures[n - kFirstCreature] : nullptr;
}
inline RoomRecord* CurrentRoomRecord(World& w) {
    return RoomAt(w, w.State.CurrentRoom);
}
inline const RoomRecord* CurrentRoomRecord(const World& w) {
    return RoomAt(w, w.State.CurrentRoom);
}

// The creature pronoun and verb tables, indexed by Gender (0 it, 1 she, 2 he).
struct GenderWordSet {
    const char* CapitalSubject;
    const char* Subject;
    const char* Object;
    const char* SnarlVerb;
    const char* ScreamVerb;
};
inline constexpr std::array<GenderWordSet, 3> kGenderWords{{
    {"It", "it", "it", "snarls", "screeches"},
    {"She", "she", "her", "scowls", "screams"},
    {"He", "he", "him", "scowls", "screams"},
}};
// An out-of-range gender byte reads as "it".
inline const GenderWordSet& GenderWords(int gender) {
    return kGenderWords[(gender >= 0 && gender <= 2) ? gender : 0];
}
inline const char* IsAre(bool plural) {
    return plural ? "are" : "is";
}
inline const char* ItThem(bool plural) {
    return plural ? "them" : "it";
}

}  // namespace yarne
