// HELP, WAIT and YELL.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct Game;

void ShowHelp(Game& g);
void WaitTurn(Game& g);
void Yell(Game& g);

}  // namespace yarne
