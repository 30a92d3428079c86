// The steps that can be taken back and played again, kept in memory for the
// last kUndoDepth steps. A step keeps only what it changed: the game state
// before and after it, and the changing fields of each record it changed.
// Only the records handed out for change since the last step (the world's
// Touched marks) are looked at, so a step costs what it changed.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "state/commands.h"
#include "state/parsed_command.h"
#include "state/play.h"
#include "state/play_state.h"
#include "world/fixed_string.h"

namespace yarne {

inline constexpr int kUndoDepth = 100;

template <typename Fields>
struct RecordChange {
    std::int16_t Number = 0;  // the thing number
    Fields Before;
    Fields After;
};

struct StepChanges {
    Line Typed;  // the line that was the step
    GameState Before;
    GameState After;
    ScriptMarks ScriptBefore;
    ScriptMarks ScriptAfter;
    ParserMemory ParserBefore;
    ParserMemory ParserAfter;
    std::vector<RecordChange<RoomChanges>> Rooms;
    std::vector<RecordChange<NounChanges>> Nouns;
    std::vector<RecordChange<CreatureChanges>> Creatures;
};

struct UndoHistory {
    bool Started = false;
    PlayState Now;                   // the game as the last step left it
    ScriptMarks Script;              // and the scripts' marks
    ParserMemory Parser;             // and the parser's memory
    std::deque<StepChanges> Back;    // the steps that can be undone, oldest first
    std::vector<StepChanges> Ahead;  // the steps undone that can be redone, last undone last
};

// Starts the history at the world as it stands: nothing to undo or redo.
void StartHistory(UndoHistory& h, Play& p);
// After a typed line: when the world differs from what the history holds,
// the line was a step: it is kept, and nothing can be redone. Returns
// whether it was a step. The parser's memory goes with a step but makes
// none: a line the parser refused is no step, whatever it left there.
bool RecordStep(UndoHistory& h, Play& p, const Line& typed);
// Takes what changed in the world since the last step as no step (the room
// described again after an undo).
void AbsorbChanges(UndoHistory& h, Play& p);

// Puts the world back to before the last step, or forward to after the
// step last undone; the file counts stay as they are. Returns
// the step moved over, or nullptr when there is none.
const StepChanges* UndoStep(UndoHistory& h, Play& p);
const StepChanges* RedoStep(UndoHistory& h, Play& p);

}  // namespace yarne
