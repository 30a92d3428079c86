// The story: the game as its files give it, read once at loading and not
// changed by play (the vocabulary builds its look-up indexes on first use).
#pragma once

#include <string>

#include "state/commands.h"
#include "state/descriptions.h"
#include "state/vocabulary.h"
#include "world/fixed_string.h"

namespace yarne {

// The game's base name and the file names formed from it.
struct GameFiles {
    Word BaseName;
    Word GameIdentity;      // base name + ".DAT"
    Word TitleFile;         // ".TTL"
    Word DescriptionFile;   // ".D$$"
    Word InstructionsFile;  // ".INS"
    bool HasCompiledData = false;
    std::string Digest;  // the game's files' digest (GameDigest), once loaded
};

struct Story {
    yarne::Vocabulary Vocabulary;
    DescriptionStore Descriptions;
    CommandTable Commands;
    GameFiles Files;
};

}  // namespace yarne
