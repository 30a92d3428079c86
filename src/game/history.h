// The steps that can be taken back and played again: the play state after
// each step, kept in memory for the last kUndoDepth steps.
#pragma once

#include <vector>

#include "game/play_state.h"
#include "world/fixed_string.h"

namespace yarne {

inline constexpr int kUndoDepth = 100;

struct HistoryEntry {
    PlayState State;
    Line Typed;  // the line that led to this state ("" for the first)
};

// A ring of kUndoDepth + 1 states: the one the game is in, the ones before
// it that can be undone and the ones after it that can be redone.
struct UndoHistory {
    std::vector<HistoryEntry> Ring;
    int Current = 0;  // the entry the game is in
    int Back = 0;     // entries before it that can be gone back to
    int Forward = 0;  // entries after it that can be gone forward to
};

// Starts the history at the world as it stands: nothing to undo or redo.
void StartHistory(UndoHistory& h, const World& w);
bool HistoryStarted(const UndoHistory& h);
// After a typed line: when the world differs from the current entry, the
// line was a step: it becomes the current entry and nothing can be redone.
// Returns whether it was a step.
bool RecordStep(UndoHistory& h, const World& w, const Line& typed);
// Takes the world's state as the current entry again, for changes that
// are no step (the room described again after an undo).
void RetakeCurrent(UndoHistory& h, const World& w);

// Moves one entry back or forward: the entry left, so that its line can be
// named, and the one now current; nullptr when there is none.
struct HistoryMove {
    const HistoryEntry* Left = nullptr;
    const HistoryEntry* Now = nullptr;
};
HistoryMove StepBack(UndoHistory& h);
HistoryMove StepForward(UndoHistory& h);

// The entry the game is in, to be put into the world after a move.
const PlayState& CurrentState(const UndoHistory& h);

}  // namespace yarne
