// Reading a compiled game into the world model.
#pragma once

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
// The same for the game being played.
void LoadGame(Game& g);

}  // namespace yarne
