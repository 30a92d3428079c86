// Small text helpers shared by every part of the program.
#pragma once

#include <string>
#include <string_view>

namespace yarne {

// A..Z become a..z; nothing else changes.
std::string LowerCase(std::string_view s);
// a..z become A..Z; nothing else changes.
std::string UpperCase(std::string_view s);
// Plain decimal, with a minus sign when negative.
std::string Decimal(long value);
// Whether `list` holds `word` with a blank on each side.
bool ListHasWord(std::string_view list, std::string_view word);

}  // namespace yarne
