// Agreement words for messages about a thing: "is"/"are" and "it"/"them".
#pragma once

#include "world/world.h"

namespace yarne {

// "are" only for a noun whose Plural flag is set; "is" for a singular noun
// and for any other number, creatures and 0 included.
inline const char* IsAre(const World& w, int n) {
    const NounRecord* noun = NounAt(w, n);
    return IsAre(noun && noun->Plural);
}
// "them" or "it", by the same rule.
inline const char* ItThem(const World& w, int n) {
    const NounRecord* noun = NounAt(w, n);
    return ItThem(noun && noun->Plural);
}

}  // namespace yarne
