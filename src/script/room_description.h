// Describing the room and listing what is in it.
#pragma once

#include <cstdint>

#include "world/fixed_string.h"

namespace yarne {

struct Game;

void DescribeRoom(Game& g);
void ListContents(Game& g, int location, int depth);
void ListCreatures(Game& g, int room);
std::int16_t ContentsCountOf(const Game& g, int location);
Word LowerNameOf(const Game& g, int n);

}  // namespace yarne
