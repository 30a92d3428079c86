// Placeholder until the interpreter lands.
#include "script/interpreter.h"

#include "game/game.h"

namespace yarne {
void RunCommandScripts(Game&, Word&, Word&, Word&) {}
}  // namespace yarne
