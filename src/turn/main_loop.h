// The main loop: one pass per typed line, one turn per sentence.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct Game;

// Plays until the game is over, then ends the program (ProgramExit, status
// 0). Returns only when the player chose, at the end, to play again from
// the start.
void PlayGame(Game& g);
// Redraws row 1: room name, score and moves, in the status colours.
void DrawStatusLine(Game& g);
// One typed line after it was read (normalised, split, turns run).
// Returns true when the game is over.
bool PlayLine(Game& g, const Line& typed);
// A line as typed at the prompt: one of YARNE's own commands, or a line of
// the game, played and then kept for undo and the autosave. Returns true
// when the game is over.
bool PlayTypedLine(Game& g, const Line& typed);

}  // namespace yarne
