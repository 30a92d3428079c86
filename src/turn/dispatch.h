// Routing a parsed command to its built-in verb.
#pragma once

#include <string_view>
#include <vector>

#include "world/fixed_string.h"

namespace yarne {

struct Game;

// What a built-in verb leaves for the turn to act on.
enum class VerbEnd {
    Done,
    QuitDeclined,  // QUIT was asked and the player said no
};

VerbEnd DispatchVerb(Game& g, const Word& verb, const Word& noun, const Word& preposition,
                     const Word& object);

// The words a built-in verb's handler is given besides the verb.
enum class VerbWords { None, Noun, NounOrAll, NounPrepositionObject };

// One row of the dispatch, in the order the rows are tried (after the
// movement verbs): the verb, the noun it needs (empty: any), whether it
// stops without a noun, and the words its handler takes. The builder
// prints them for authors.
struct BuiltInVerbRow {
    std::string_view Verb;
    std::string_view Noun;
    bool NeedsNoun = false;
    VerbWords Takes = VerbWords::None;
};
std::vector<BuiltInVerbRow> BuiltInVerbRows();

}  // namespace yarne
