// Reading a compiled game into the world model.
#pragma once

#include <string>
#include <string_view>

#include "world/fixed_string.h"

namespace yarne {

struct Game;
struct World;
struct Vocabulary;
struct DescriptionStore;
struct CommandTable;
class Disk;

// The name of one of the game's files: the base name and the extension,
// cut at 22 characters.
Word GameFileName(const Word& baseName, std::string_view extension);

// What loading fills: the world, the verb synonyms, the description store
// and the command table.
struct LoadTarget {
    yarne::World& World;
    yarne::Vocabulary& Vocabulary;
    DescriptionStore& Descriptions;
    CommandTable& Commands;
};

// Reads the ".DA1" to ".DA5" and ".D$$" files of the game `baseName` from
// the disk and resets the game state. Prints nothing. A missing, short or
// oversized game file ends the program (ProgramExit, status 1) with a
// message naming the file.
void LoadGameFiles(Disk& disk, const Word& baseName, LoadTarget into);
// The same for the game being played; its digest is kept with its file names.
void LoadGame(Game& g);

// The game's identity as its files make it: SHA-256, in 64 lower-case
// hexadecimal digits, over, for each of the files DAT, TTL, INS, DA1, DA2,
// DA3, DA4, DA5 and D$$ in that order that can be read, the extension in
// upper case, a blank, the file's length in bytes in decimal and a line
// feed, then the file's bytes. A missing file adds nothing. (The page works
// out the same digest for its shelf.)
std::string GameDigest(Disk& disk, const Word& baseName);
// The running game's digest, worked out from its files the first time it is
// asked for (at load when the autosave is on) and kept.
const std::string& KeptGameDigest(Game& g);

}  // namespace yarne
