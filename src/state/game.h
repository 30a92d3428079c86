// The whole state of one run: the session. It holds what only it has (the
// options the run was started with, the disk, the random numbers, YARNE's
// additions and the turn's own record) and the run's parts (state/parts.h:
// the console, the story and the play). A routine that needs the session
// takes it whole; one that needs only the parts takes those.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "platform/disk.h"
#include "platform/platform.h"
#include "platform/run_options.h"
#include "state/additions.h"
#include "state/parts.h"
#include "state/random.h"
#include "world/fixed_string.h"

namespace yarne {

// The status line's score, kept from one drawing to the next: it can only
// change in a counted turn or with the score itself.
struct StatusFigures {
    bool Known = false;
    std::uint32_t TurnsRun = 0;
    std::int16_t Score = 0;
    std::int16_t Room = 0;
    std::int16_t TotalScore = 0;
};

// The turn's own working record, which the main loop (turn/) keeps: the
// typed line, the sentence cut from it and the status line's figures. The
// parser is given what it reads of it.
struct TurnRecord {
    Line InputLine;
    Line Sentence;
    bool MoreSentences = false;
    bool CompoundLine = false;
    std::uint32_t TurnsRun = 0;  // counted turns since start-up, restores included
    StatusFigures Status;
};

struct Game : GameParts {
    Game(yarne::Platform& platform, yarne::Disk& disk, RunOptions options = {})
        : GameParts(platform), Disk(disk), Options(std::move(options)) {
        Console.Paging = Options.Paging;
        Console.UpperCaseEcho = Options.UpperCaseEcho;
        Console.ReadableTranscript = !Options.PrinterRaw && !Options.Strict;
    }

    yarne::Disk& Disk;   // the game files and the saved games
    RunOptions Options;  // as the front end was asked for the run
    std::mt19937 Random{0};
    Additions Extras;  // YARNE's own commands, undo and the autosave
    TurnRecord Turn;   // the turn's own (turn/)
};

// The line typed at the prompt: the shortcut keys count, and the undo key
// when YARNE's own commands are on.
inline Line ReadPromptLine(Game& g) {
    return ReadLineWith(
        g, {.Shortcuts = true, .Undo = g.Extras.Commands, .Editing = g.Console.LineEditing});
}

// The session's random numbers (state/random.h).
inline int RandomBelow(Game& g, int n) {
    return RandomBelow(g.Random, n);
}
inline int RandomBetween(Game& g, int lo, int hi) {
    return RandomBetween(g.Random, lo, hi);
}

}  // namespace yarne
