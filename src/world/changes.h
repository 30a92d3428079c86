// The changes of the world that the built-in verbs and the script actions
// share: moving things and creatures, and the exits of rooms.
#pragma once

#include "world/world.h"

namespace yarne {

// Whether `n` can hold things or be a thing's location: nowhere, carried,
// worn, a room, a noun or a creature.
bool IsPlace(const World& w, int n);

// Moves a noun (below 300) or creature (300 and up) to `location`, keeping the
// contents counts of the old and the new place. No limits are tested. A number
// that names no thing and a location that names no place change nothing.
void SetLocation(World& w, int thing, int location);

// The exit slot leading back: NORTH-SOUTH, EAST-WEST, NORTHEAST-SOUTHWEST,
// NORTHWEST-SOUTHEAST, UP-DOWN, ENTER-EXIT. Any other number gives 0.
int OppositeExit(int slot);

// The creatures in room `from` that follow the player go to `to` as well.
void MoveFollowers(World& w, int from, int to);

}  // namespace yarne
