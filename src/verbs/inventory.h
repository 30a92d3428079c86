// The inventory listing.
#pragma once

namespace yarne {

struct GameParts;

// Lists what the player carries and wears, as the INVENTORY command does.
void ShowInventory(GameParts& g);

}  // namespace yarne
