// The whole state of one run: the world, the tables, the parsed command and
// the output channel. Every routine takes it by reference.
#pragma once

#include <cstdint>
#include <random>

#include "console/console.h"
#include "parser/parsed_command.h"
#include "parser/vocabulary.h"
#include "platform/disk.h"
#include "platform/platform.h"
#include "script/commands.h"
#include "script/description.h"
#include "script/tokens.h"
#include "world/fixed_string.h"
#include "world/world.h"

namespace yarne {

// The game's base name and the file names formed from it.
struct GameFiles {
    Word BaseName;
    Word GameIdentity;      // base name + ".DAT"
    Word TitleFile;         // ".TTL"
    Word DescriptionFile;   // ".D$$"
    Word InstructionsFile;  // ".INS"
    Word CommandFile;       // ".CMD" (formed, never opened)
    bool HasCompiledData = false;
};

// The main loop's view of the typed line.
struct TurnState {
    Line InputLine;
    Line Sentence;
    bool MoreSentences = false;
    bool CompoundLine = false;
    std::uint32_t TurnsRun = 0;  // counted turns since start-up, restores included
};

// The status line's score, kept from one drawing to the next: it can only
// change in a counted turn or with the score itself.
struct StatusFigures {
    bool Known = false;
    std::uint32_t TurnsRun = 0;
    std::int16_t Score = 0;
    std::int16_t Room = 0;
    std::int16_t TotalScore = 0;
};

struct Game {
    Game(Platform& platform, Disk& disk) : Io(platform), Drive(disk) {}

    Platform& Io;
    Disk& Drive;
    Console Con;
    World W;
    Vocabulary Vocab;
    TokenArgCountTable TokenArgCounts{};
    DescriptionStore Descriptions;
    CommandTable Commands;
    ScriptState Script;
    ParsedCommand Cmd;
    TurnState Turn;
    StatusFigures Status;
    GameFiles Files;
    std::mt19937 Rng{0};
    bool Strict = false;  // none of YARNE's additions to the old program
};

// A uniform whole number from 0 to n - 1 (0 when n is 1 or less).
int RandomBelow(Game& g, int n);
// A uniform whole number from lo to hi, both included (lo when hi < lo).
int RandomBetween(Game& g, int lo, int hi);

}  // namespace yarne
