// Describing the room and listing what is in it.
#pragma once

#include <cstdint>

#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

// How much of the room to describe: all of it (LOOK, and after a colour
// change or the order form), or the whole description only when the player
// has just come in or has not seen the room yet.
enum class Detail { AsNeeded, Full };

// Describes the player's room. A dark room says so; a room already seen,
// described as needed, is named only on the transcript.
void DescribeRoom(GameParts& g, Detail detail);
void ListContents(GameParts& g, int location, int depth);
void ListCreatures(GameParts& g, int room);

}  // namespace yarne
