// The whole state of one run, split by owner and lifetime: the session (the
// options the run was started with, the disk, the random numbers and
// YARNE's additions) holds the console, the story, the play and the turn's
// record. A routine that needs only some of them takes only those; the
// routines that need the whole take it by reference.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "platform/disk.h"
#include "platform/platform.h"
#include "platform/run_options.h"
#include "state/additions.h"
#include "state/console_state.h"
#include "state/play.h"
#include "state/story.h"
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
// parser reads the line it is in.
struct TurnRecord {
    Line InputLine;
    Line Sentence;
    bool MoreSentences = false;
    bool CompoundLine = false;
    std::uint32_t TurnsRun = 0;  // counted turns since start-up, restores included
    StatusFigures Status;
};

// The session: its own members, and the parts named after their types (the
// types are named in full so that the members may carry the same names).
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
    yarne::Story Story;  // read-only once loaded
    yarne::Play Play;    // what undo and the autosave take and put back
    TurnRecord Turn;     // the turn's own (turn/)
    std::mt19937 Random{0};
    Additions Extras;  // YARNE's own commands, undo and the autosave
};

// A uniform whole number from 0 to n - 1 (0 when n is 1 or less).
int RandomBelow(Game& g, int n);
// A uniform whole number from lo to hi, both included (lo when hi < lo).
int RandomBetween(Game& g, int lo, int hi);

}  // namespace yarne
