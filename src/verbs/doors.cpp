// Placeholder until these verbs are built.
#include "verbs/doors.h"

#include "console/console.h"
#include "game/game.h"

namespace yarne {
namespace {
void NotYetBuilt(Game& g) { OutLn(g, "Sorry, you can't do that...."); }
}  // namespace

void OpenNoun(Game& g, const Word&, const Word&, const Word&) { NotYetBuilt(g); }
void CloseNoun(Game& g, const Word&) { NotYetBuilt(g); }
void LockNoun(Game& g, const Word&, const Word&, const Word&) { NotYetBuilt(g); }
void UnlockNoun(Game& g, const Word&, const Word&, const Word&) { NotYetBuilt(g); }

}  // namespace yarne
