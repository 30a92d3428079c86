// Describing the room and listing what is in it.
#pragma once

#include <cstdint>

#include "world/fixed_string.h"

namespace yarne {

struct Game;

void DescribeRoom(Game& g);
void ListContents(Game& g, int location, int depth);
void ListCreatures(Game& g, int room);

}  // namespace yarne
