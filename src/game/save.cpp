// Placeholder until these verbs are built.
#include "game/save.h"

#include "console/console.h"
#include "game/game.h"

namespace yarne {
namespace {
void NotYetBuilt(Game& g) { OutLn(g, "Sorry, you can't do that...."); }
}  // namespace

void SaveGame(Game& g) { NotYetBuilt(g); }
void RestoreGame(Game& g) { NotYetBuilt(g); }

}  // namespace yarne
