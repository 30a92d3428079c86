// Placeholder until room description lands.
#include "script/room_description.h"

#include "game/game.h"

namespace yarne {
void DescribeRoom(Game&) {}
}  // namespace yarne
