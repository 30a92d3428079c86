// The inventory listing.
#pragma once

namespace yarne {

struct Game;

// Lists what the player carries and wears, as the INVENTORY command does.
void ShowInventory(Game& g);

}  // namespace yarne
