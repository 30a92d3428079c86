// Questions asked of the world: where a thing effectively is, whether it is
// with the player, what the player carries, whether the room has light.
#pragma once

#include <cstdint>

#include "world/fixed_string.h"
#include "world/world.h"

namespace yarne {

// Location looked through open containers. A thing held by a creature is
// effectively with that creature: the walk stops there.
std::int16_t EffectiveLocation(const World& w, int n);
// Carried, worn, or effectively in the current room.
bool IsPresent(const World& w, int n);
// The final place of a thing through all containers: below 200, or 1000.
std::int16_t OwnerRoom(const World& w, int n);
std::int16_t CarriedWeight(const World& w);
std::int16_t CarriedSize(const World& w);
void AdjustContentsCount(World& w, int where, int delta);
// The adjective of a noun or creature in lower case; "" for anything else.
Word AdjectiveOf(const World& w, int n);
bool IsLit(const World& w);
// The Location field of a noun or creature; 0 for any other number.
std::int16_t DirectLocation(const World& w, int n);
// How many things are at `location`: the carried and worn counts, or the
// record's ContentsCount; 0 for anything else.
std::int16_t ContentsCountOf(const World& w, int location);
// The name of a room, noun or creature in lower case; "" for anything else.
Word LowerNameOf(const World& w, int n);
// The score shown to the player: the base score and the points of the rooms
// seen, the things carried, worn, present or in the treasure room, and the
// creatures present.
std::int16_t TotalScore(const World& w);

}  // namespace yarne
