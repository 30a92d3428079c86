// Placeholder until the inventory verb lands: lists nothing yet.
#include "verbs/inventory.h"

namespace yarne {
void ShowInventory(Game&) {}
}  // namespace yarne
