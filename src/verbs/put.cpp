// Placeholder until these verbs are built.
#include "verbs/put.h"

#include "console/console.h"
#include "game/game.h"

namespace yarne {
namespace {
void NotYetBuilt(Game& g) { OutLn(g, "Sorry, you can't do that...."); }
}  // namespace

void PutNoun(Game& g, const Word&, const Word&, const Word&) { NotYetBuilt(g); }

}  // namespace yarne
