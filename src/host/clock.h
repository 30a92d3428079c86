// The machine's clock as the player reads it.
#pragma once

#include <string>

namespace yarne {

// The local date and time now, such as "Saturday 19 December 2026, 02:10";
// empty when the clock cannot be read.
std::string LocalTimeText();

}  // namespace yarne
