// The command-script interpreter.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct Game;

// Runs the entries of the slot chosen by the verb (or the addressee) for the
// three words; a redirection rewrites them in place.
void RunCommandScripts(Game& g, Word& verb, Word& noun, Word& object);

}  // namespace yarne
