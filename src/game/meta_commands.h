// YARNE's own commands, typed at the "What Now? " prompt with a leading "/":
// /HELP, /UNDO, /REDO, /AUTOSAVE ON|OFF and /VERSION. They are no step: they
// run no script and move no counter.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct Game;

// Whether the typed line is one of YARNE's own commands (they are on, and
// its first character is "/").
bool IsOwnCommand(const Game& g, const Line& typed);
// What an own command did to the game: an undo or a redo moved it, so that
// what the screen shows of it (the status line's score) is to be worked out
// again.
enum class OwnCommandEffect { None, GameMoved };
OwnCommandEffect RunOwnCommand(Game& g, const Line& typed);
// /UNDO: takes back the last step, names it and shows the room again.
OwnCommandEffect UndoLastMove(Game& g);

// After a typed line the game did not understand whose verb is UNDO or
// REDO: for a player who reads notes, one line pointing to /UNDO or /REDO.
void PointToOwnCommand(Game& g, const Line& typed);

// After a typed line was played: when it changed the game it was a step,
// kept for undo and written to the autosave.
void AfterPlayedLine(Game& g, const Line& typed);

}  // namespace yarne
