// What the three fighting verbs share.
#pragma once

#include <string>

#include "parser/parser.h"
#include "state/parts.h"
#include "verbs/agreement.h"
#include "world/world.h"

namespace yarne {

// The creature numbered `c` stands in the player's room. A number that names
// no creature (the word was settled on a noun) is never here.
inline bool CreatureIsHere(const GameParts& g, int c) {
    const CreatureRecord* creature = CreatureAt(g.Play.World, c);
    return creature && creature->Location == g.Play.World.State.CurrentRoom;
}

// The word names a creature: by a name or synonym of one, or as the word the
// parser settled on a creature (a creature known by a synonym stands in the
// parsed command under its own name, which its synonyms need not hold).
inline bool NamesCreature(GameParts& g, const Word& word) {
    return IsCreatureWord(g, word.view()) ||
           CreatureNumberOf(g, word.view(), g.Play.Parsed.ObjectAdjective) != 0;
}

// A creature killed by its weapon is gone from the game. Only its location
// changes: the room's count is left as it is.
inline void CreatureVanishes(GameParts& g, int c) {
    if (CreatureRecord* creature = CreatureAt(g.Play.World, c)) creature->Location = kNowhere;
}

// The weapon noun, when it is one that shoots; a creature never does.
inline NounRecord* ShootingWeapon(GameParts& g, int weapon) {
    NounRecord* noun = NounAt(g.Play.World, weapon);
    return noun && noun->CanShoot ? noun : nullptr;
}

inline void Provoke(GameParts& g, int c) {
    if (CreatureRecord* creature = CreatureAt(g.Play.World, c)) ++creature->Provocations;
}

}  // namespace yarne
