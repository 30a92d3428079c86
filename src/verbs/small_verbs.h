// HELP, WAIT and YELL.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

void ShowHelp(GameParts& g);
void WaitTurn(GameParts& g);
void Yell(GameParts& g);

}  // namespace yarne
