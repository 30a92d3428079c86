// What the verbs' messages share: the agreement words about a thing
// ("is"/"are", "it"/"them") and the answer to ALL where one thing is wanted.
#pragma once

#include <string_view>

#include "world/world.h"

namespace yarne {

inline constexpr std::string_view kOneAtATime = "Not everything at once - one at a time!";

// Either word of a command is ALL, where only one thing is wanted.
inline bool NamesAll(std::string_view noun, std::string_view object) {
    return noun == "ALL" || object == "ALL";
}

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
