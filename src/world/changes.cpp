/*
 * Moves nouns and creatures by rewriting their Location, and finds the way back for an exit.
 * SetLocation checks both numbers, then keeps the contents counts in step through
 * AdjustContentsCount.
 */
#include "world/changes.h"

#include <array>
#include <cstdint>

#include "world/queries.h"

namespace yarne {
namespace {

std::int16_t* LocationField(World& w, int thing) {
    if (thing >= kFirstCreature) {
        CreatureRecord* c = CreatureAt(w, thing);
        return c ? &c->Location : nullptr;
    }
    NounRecord* n = NounAt(w, thing);
    return n ? &n->Location : nullptr;
}

}  // namespace

bool IsPlace(const World& w, int n) {
    return n == kNowhere || n == kCarried || n == kWorn || IsRoom(w, n) || IsThing(w, n);
}

void SetLocation(World& w, int thing, int location) {
    std::int16_t* field = LocationField(w, thing);
    // Both tests come before the first change, so a refused move leaves the counts as they were.
    if (!field || !IsPlace(w, location)) return;
    // The old place must be counted down before its number is overwritten. Noun 205 going from
    // room 5 to carried lowers room 5, stores 1 and raises CarriedCount.
    AdjustContentsCount(w, *field, -1);
    *field = static_cast<std::int16_t>(location);
    if (location != kNowhere) AdjustContentsCount(w, location, +1);
}

int OppositeExit(int slot) {
    // Indexed in ExitSlot order: slot 4, northeast, gives 7, southwest.
    static constexpr std::array<int, kExitCount> kOpposite{
        kExitSouth,     kExitNorth,     kExitWest, kExitEast, kExitSouthwest, kExitSoutheast,
        kExitNorthwest, kExitNortheast, kExitDown, kExitUp,   kExitExit,      kExitEnter};
    return (slot >= 0 && slot < kExitCount) ? kOpposite[slot] : 0;
}

void MoveFollowers(World& w, int from, int to) {
    const World& seen = w;  // only a creature that moves is handed out for change
    for (int c = kFirstCreature; c <= LastCreatureNumber(w); ++c) {
        const CreatureRecord* cr = CreatureAt(seen, c);
        if (cr->Location == from && cr->Follows)
            CreatureAt(w, c)->Location = static_cast<std::int16_t>(to);
    }
}

}  // namespace yarne
