// The colour command.
#pragma once

#include <cstdint>
#include <string_view>

namespace yarne {

struct Game;

std::int16_t ColourNumber(std::string_view word);
void SetColours(Game& g, std::string_view command);

}  // namespace yarne
