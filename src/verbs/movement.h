// Moving between rooms.
#pragma once

#include <string_view>

namespace yarne {

struct Game;

void GoDirection(Game& g, std::string_view verb);
void ListExits(Game& g, int room);
void TakeSpecialPassage(Game& g, int destination);

}  // namespace yarne
