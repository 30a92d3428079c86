// The shared operations of the script actions, open to the built-in verbs too.
#pragma once

#include <cstdint>

namespace yarne {

struct GameParts;

// Asks for a number from `low` to `high` until one is given, and keeps it in
// TypedNumber. With `low` equal to `high` any answer is taken.
void AskNumber(GameParts& g, int low, int high);

// Asks question `number` (0..9) when it has a text, and sets AnswerCorrect.
void PoseQuestion(GameParts& g, int number);

// Links exit `direction` (1..12) of the current room to `room` and the
// opposite exit of `room` back; `room` 0 removes the exit and its way back.
void SetExit(GameParts& g, int direction, int room, bool trace);

}  // namespace yarne
