// The game builder's picture of a complete game: everything that goes into
// the game files, before it is laid out as bytes (or after it has been read
// back from them).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "state/vocabulary.h"
#include "world/records.h"
#include "world/world.h"

namespace yarne {
class Disk;
}

namespace yarne::build {

// An author's text: absent, or a run of lines (possibly none).
using Text = std::optional<std::vector<std::string>>;

enum RoomText { kRoomDescription, kRoomHelp, kRoomSpecial, kRoomTextCount };
enum NounText {
    kNounDescription,
    kNounPush,
    kNounPull,
    kNounText,
    kNounTurn,
    kNounPlay,
    kNounTextCount
};

struct GameData {
    std::string BaseName;  // upper case, 1 to 8 characters

    std::int16_t StartRoom = 0;
    std::int16_t TreasureRoom = 0;
    std::int16_t MaxScore = 0;
    std::int16_t LastRoom = 1;
    std::int16_t LastNoun = kFirstNoun - 1;
    std::int16_t LastCreature = 0;
    std::int16_t CarriedCount = 0;
    std::int16_t WornCount = 0;
    bool HasCommands = false;

    std::array<std::string, kVerbCount> VerbSynonyms;  // stored form, e.g. " GRAB SNATCH "

    std::vector<RoomRecord> Rooms;          // rooms 2..LastRoom
    std::vector<NounRecord> Nouns;          // nouns 200..LastNoun
    std::vector<CreatureRecord> Creatures;  // creatures 300..LastCreature

    std::vector<CommandEntry> Entries;  // entries 1..count
    std::array<std::int16_t, kVerbSlots> FirstEntry{};
    std::array<std::int16_t, kVerbSlots> LastEntry{};

    Text Intro;
    std::array<Text, 251> Messages;  // 1..250
    std::vector<std::array<Text, kRoomTextCount>> RoomTexts;
    std::vector<std::array<Text, kNounTextCount>> NounTexts;
    std::vector<Text> CreatureTexts;

    // The title and instructions files, line by line; absent when not given.
    std::optional<std::vector<std::string>> Title;
    std::optional<std::vector<std::string>> Instructions;
};

// A room as the builder makes it when nothing is said about it.
RoomRecord DefaultRoom(std::string_view name);
NounRecord DefaultNoun(std::string_view name);
CreatureRecord DefaultCreature(std::string_view name);

// The game files by extension (".DAT", ".TTL", ".INS", ".DA1" ... ".DA5",
// ".D$$"), each as its bytes. The title and instructions files are left out
// when the game has none.
std::map<std::string, std::string> EncodeGameFiles(const GameData& game);

// Writes the encoded files into `directory` as BASENAME + extension.
// Returns an error text, or "" on success.
std::string WriteGameFiles(const GameData& game, const std::string& directory);

// Reads the game files BASENAME.* back from the disk, the way the player
// loads them. Returns an error text on failure.
std::string ReadGameFiles(Disk& disk, const std::string& baseName, GameData& game);

// The game as builder source.
std::string DumpSource(const GameData& game);

}  // namespace yarne::build
