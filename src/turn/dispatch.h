// Routing a parsed command to its built-in verb.
#pragma once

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

}  // namespace yarne
