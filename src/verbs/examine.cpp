// Placeholder until these verbs are built.
#include "verbs/examine.h"

#include "console/console.h"
#include "game/game.h"

namespace yarne {
namespace {
void NotYetBuilt(Game& g) { OutLn(g, "Sorry, you can't do that...."); }
}  // namespace

void ExamineThing(Game& g, const Word&) { NotYetBuilt(g); }

}  // namespace yarne
