// Placeholder until these verbs are built.
#include "verbs/small_verbs.h"

#include "console/console.h"
#include "game/game.h"

namespace yarne {
namespace {
void NotYetBuilt(Game& g) { OutLn(g, "Sorry, you can't do that...."); }
}  // namespace

void ShowHelp(Game& g) { NotYetBuilt(g); }
void WaitTurn(Game& g) { NotYetBuilt(g); }
void Yell(Game& g) { NotYetBuilt(g); }

}  // namespace yarne
