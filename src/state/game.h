// The whole state of one run: the world, the tables, the parsed command, the
// output channel and the options the run was started with. Every routine
// takes it by reference.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "platform/disk.h"
#include "platform/platform.h"
#include "platform/run_options.h"
#include "state/additions.h"
#include "state/commands.h"
#include "state/console_state.h"
#include "state/descriptions.h"
#include "state/parsed_command.h"
#include "state/vocabulary.h"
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
    bool HasCompiledData = false;
    std::string Digest;  // the game's files' digest (GameDigest), once loaded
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

// The members are named after their types; the types are named in full so
// that the members may carry the same names.
struct Game {
    Game(yarne::Platform& platform, yarne::Disk& disk, RunOptions options = {})
        : Disk(disk), Options(std::move(options)), Console(platform) {
        Console.Paging = Options.Paging;
        Console.UpperCaseEcho = Options.UpperCaseEcho;
        Console.ReadableTranscript = !Options.PrinterRaw && !Options.Strict;
    }

    yarne::Disk& Disk;   // the game files and the saved games
    RunOptions Options;  // as the front end was asked for the run
    // The screen, keys and printer (the platform), paging and the transcript.
    yarne::Console Console;
    yarne::World World;
    yarne::Vocabulary Vocabulary;
    DescriptionStore Descriptions;
    CommandTable Commands;
    ScriptState Script;
    ParsedCommand Parsed;  // the sentence being carried out
    TurnState Turn;
    StatusFigures Status;
    GameFiles Files;
    std::mt19937 Random{0};
    Additions Extras;  // YARNE's own commands, undo and the autosave
};

// A uniform whole number from 0 to n - 1 (0 when n is 1 or less).
int RandomBelow(Game& g, int n);
// A uniform whole number from lo to hi, both included (lo when hi < lo).
int RandomBetween(Game& g, int lo, int hi);

}  // namespace yarne
