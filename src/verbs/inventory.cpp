// INVENTORY: what the player carries, and what the player wears.
#include "verbs/inventory.h"

#include <string>
#include <utility>

#include "console/console.h"
#include "state/parts.h"
#include "texts/room_description.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// Two blanks, the stored adjective and a blank (unless the adjective is
// NO_ADJ), the name; cut to 22 characters and lowered.
std::string InventoryLine(const NounRecord& noun) {
    std::string line = "  ";
    if (!(noun.Adjective == "NO_ADJ")) line += noun.Adjective.str() + " ";
    line += noun.Name.view();
    return LowerCase(Word(line).view());
}

// The nouns directly at `location`, each followed by the contents of an
// open one.
void ListNounsAt(GameParts& g, int location) {
    for (int n = kFirstNoun; n <= LastNounNumber(g.Play.World); ++n) {
        const NounRecord& noun = *NounAt(std::as_const(g.Play.World), n);
        if (noun.Location != location) continue;
        OutLn(g, InventoryLine(noun));
        if (noun.IsOpen) ListContents(g, n, 2);
    }
}

}  // namespace

void ShowInventory(GameParts& g) {
    if (g.Play.World.State.CarriedCount > 0) {
        OutLn(g, "You are carrying the following:");
        ListNounsAt(g, kCarried);
    } else {
        OutLn(g, "You aren't carrying anything.");
    }
    if (g.Play.World.State.WornCount > 0) {
        OutLn(g, "You are wearing the following:");
        ListNounsAt(g, kWorn);
    }
}

}  // namespace yarne
