// Record access for the parser's searches. The loaded counts are kept inside
// the record tables here, so a count above its range never reaches past them.
#pragma once

#include <algorithm>

#include "world/world.h"

namespace yarne {

inline int LastNounNumber(const World& w) {
    return std::min<int>(w.State.LastNoun, kMaxNoun);
}
inline int LastCreatureNumber(const World& w) {
    return std::min<int>(w.State.LastCreature, kMaxCreature);
}
inline const NounRecord* ParsedNounAt(const World& w, int n) {
    return n >= kFirstNoun && n <= LastNounNumber(w) ? NounAt(w, n) : nullptr;
}
inline const CreatureRecord* ParsedCreatureAt(const World& w, int n) {
    return n >= kFirstCreature && n <= LastCreatureNumber(w) ? CreatureAt(w, n) : nullptr;
}

}  // namespace yarne
