// Small text helpers shared by every part of the program.
#pragma once

#include <string>
#include <string_view>

#include "world/fixed_string.h"

namespace yarne {

// A..Z become a..z; nothing else changes.
std::string LowerCase(std::string_view s);
// a..z become A..Z; nothing else changes.
std::string UpperCase(std::string_view s);
// Plain decimal, with a minus sign when negative.
std::string Decimal(long value);
// Whether `list` holds `word` with a blank on each side.
bool ListHasWord(std::string_view list, std::string_view word);

// The characters that make up a typed word: '0' to 'z' in the character set.
bool IsWordChar(char c);
// Replaces every occurrence of `find`, searching again from the start after
// each replacement; the line keeps at most 80 characters.
void ReplaceAll(std::string_view find, std::string_view replacement, Line& line,
                bool lowerReplacement);
// Without leading and trailing blanks, in capitals.
std::string TrimUpper(std::string_view s);
// The first run of word characters.
Word FirstWord(std::string_view line);
// What follows the first word, with one blank added at the end.
Line RestAfterFirstWord(std::string_view line);

}  // namespace yarne
