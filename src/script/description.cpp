// Placeholder until the description store lands.
#include "script/description.h"

#include "game/game.h"

namespace yarne {
void PrintDescription(Game&, std::string_view, int) {}
std::int16_t ExtractNumber(std::string_view) { return 0; }
}  // namespace yarne
