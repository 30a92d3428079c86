// The shared operations of the script actions, open to the built-in verbs too.
#pragma once

#include <cstdint>

namespace yarne {

struct Game;

// Moves a noun (below 300) or creature (300 and up) to `location`, keeping the
// contents counts of the old and the new place. No limits are tested. A number
// that names no thing, a location that names no place, and a move that would
// put a thing inside itself change nothing.
void SetLocation(Game& g, int thing, int location);

// The exit slot leading back: NORTH-SOUTH, EAST-WEST, NORTHEAST-SOUTHWEST,
// NORTHWEST-SOUTHEAST, UP-DOWN, ENTER-EXIT. Any other number gives 0.
int OppositeExit(int slot);

// Asks for a number from `low` to `high` until one is given, and keeps it in
// TypedNumber. With `low` equal to `high` any answer is taken.
void AskNumber(Game& g, int low, int high);

// Asks question `number` (0..9) when it has a text, and sets AnswerCorrect.
void PoseQuestion(Game& g, int number);

// Links exit `direction` (1..12) of the current room to `room` and the
// opposite exit of `room` back; `room` 0 removes the exit and its way back.
void SetExit(Game& g, int direction, int room, bool trace);

}  // namespace yarne
