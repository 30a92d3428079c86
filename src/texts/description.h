// Printing the author's texts from the description store.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/descriptions.h"

namespace yarne {

struct GameParts;

// Prints the text of `kind` ("ROOM_DESCR", "MESSAGE", ...) for `number`.
void PrintDescription(GameParts& g, std::string_view kind, int number);
// The first run of digits in `text` as a signed 16-bit number (0 if none).
std::int16_t ExtractNumber(std::string_view text);

}  // namespace yarne
