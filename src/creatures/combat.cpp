// Placeholder until these verbs are built.
#include "creatures/combat.h"

#include "console/console.h"
#include "game/game.h"

namespace yarne {
namespace {
void NotYetBuilt(Game& g) { OutLn(g, "Sorry, you can't do that...."); }
}  // namespace

void Attack(Game& g, const Word&, const Word&, const Word&) { NotYetBuilt(g); }
void Fire(Game& g, const Word&, const Word&, const Word&) { NotYetBuilt(g); }
void Throw(Game& g, const Word&, const Word&, const Word&) { NotYetBuilt(g); }

}  // namespace yarne
