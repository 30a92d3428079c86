// The world records as they are stored in the game files, and their byte codecs.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "world/fixed_string.h"

namespace yarne {

inline constexpr std::size_t kRoomRecordSize = 173;
inline constexpr std::size_t kNounRecordSize = 268;
inline constexpr std::size_t kCreatureRecordSize = 228;
inline constexpr std::size_t kCommandEntrySize = 131;
inline constexpr int kTokenWords = 30;

// Exit slots in stored order.
enum ExitSlot : int {
    kExitNorth = 0,
    kExitSouth,
    kExitEast,
    kExitWest,
    kExitNortheast,
    kExitNorthwest,
    kExitSoutheast,
    kExitSouthwest,
    kExitUp,
    kExitDown,
    kExitEnter,
    kExitExit,
    kExitCount
};

// The exits' direction words in their stored order, as the player types them.
inline constexpr std::array<const char*, kExitCount> kDirectionWords{
    "NORTH",     "SOUTH",     "EAST", "WEST", "NORTHEAST", "NORTHWEST",
    "SOUTHEAST", "SOUTHWEST", "UP",   "DOWN", "ENTER",     "EXIT"};

// A creature's Gender 0..2 by name.
inline constexpr std::array<const char*, 3> kGenderNames{"it", "she", "he"};

// A command entry whose TargetSlot is kRedirectBase or more is the target of
// a redirection to verb slot TargetSlot - kRedirectBase.
inline constexpr int kRedirectBase = 2000;

struct RoomRecord {
    RoomName Name;
    Word RoomVerb;
    Line RoomWords;
    std::array<std::int16_t, kExitCount> Exits{};
    std::int16_t PassageDestination = 0;
    bool Described = false;
    std::int16_t PassageKey = 0;
    bool LockedDoor = false;
    std::int16_t ContentsCount = 0;
    std::int16_t Points = 0;
    std::int16_t LightRequirement = 0;
    bool EndsGame = false;
    bool WinsGame = false;
};

struct NounRecord {
    Word Name;
    Line ShortDescription;
    Word Adjective;
    bool Plural = false;
    Word PositionText;
    bool IsAnchor = false;
    std::int16_t PositionAnchor = 0;
    bool MatchSynonyms = false;
    Line Synonyms;
    std::int16_t Location = 0;
    std::int16_t Weight = 0;
    std::int16_t Size = 0;
    std::int16_t Key = 0;
    bool Pushable = false;
    bool Pullable = false;
    bool Turnable = false;
    bool Playable = false;
    bool Readable = false;
    bool IsOn = false;
    bool Closable = false;
    bool IsOpen = false;
    bool Lockable = false;
    bool IsLocked = false;
    bool Edible = false;
    bool Wearable = false;
    bool Drinkable = false;
    bool Poisonous = false;
    bool Movable = false;
    bool LightSource = false;
    bool CanShoot = false;
    std::int16_t Shots = 0;
    std::int16_t Points = 0;
    std::int16_t ContentsCount = 0;
    std::uint8_t Spare = 0;
};

struct CreatureRecord {
    Word Name;
    Line ShortDescription;
    Word Adjective;
    bool MatchSynonyms = false;
    Line Synonyms;
    bool Follows = false;
    std::int16_t Location = 0;
    std::int16_t Weapon = 0;
    bool Hostile = false;
    std::int16_t Points = 0;
    std::int16_t ContentsCount = 0;
    std::int16_t Provocations = 0;
    std::int16_t ProvocationLimit = 0;
    std::int16_t Patience = 0;
    std::int16_t Anger = 0;
    std::uint8_t Gender = 0;
};

// One author-defined command of the ".DA5" file.
struct CommandEntry {
    std::int16_t TargetSlot = 0;  // 2000 or more: a redirection target for slot value-2000
    Word VerbWord;
    Word NounWord;
    Word ObjectWord;
    std::array<std::int16_t, kTokenWords> Tokens{};  // words 1..30 are Tokens[0..29]
};

// Decoding reads a length byte above the field's width as the full width.
RoomRecord DecodeRoom(std::span<const std::uint8_t, kRoomRecordSize> bytes);
NounRecord DecodeNoun(std::span<const std::uint8_t, kNounRecordSize> bytes);
CreatureRecord DecodeCreature(std::span<const std::uint8_t, kCreatureRecordSize> bytes);
CommandEntry DecodeCommandEntry(std::span<const std::uint8_t, kCommandEntrySize> bytes);

// Encoding pads strings with zero bytes.
std::array<std::uint8_t, kRoomRecordSize> EncodeRoom(const RoomRecord& r);
std::array<std::uint8_t, kNounRecordSize> EncodeNoun(const NounRecord& n);
std::array<std::uint8_t, kCreatureRecordSize> EncodeCreature(const CreatureRecord& c);
std::array<std::uint8_t, kCommandEntrySize> EncodeCommandEntry(const CommandEntry& e);

}  // namespace yarne
