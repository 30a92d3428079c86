// Moving between rooms.
#pragma once

#include <string_view>

namespace yarne {

struct GameParts;

void GoDirection(GameParts& g, std::string_view verb);
void ListExits(GameParts& g, int room);
void TakeSpecialPassage(GameParts& g, int destination);

}  // namespace yarne
