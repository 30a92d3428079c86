// Small text helpers shared by every part of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "world/fixed_string.h"

namespace yarne {

// A..Z become a..z; nothing else changes.
std::string LowerCase(std::string_view s);
// a..z become A..Z; nothing else changes.
std::string UpperCase(std::string_view s);
// Whether two texts are the same ignoring the case of A..Z.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// Plain decimal, with a minus sign when negative.
std::string Decimal(long value);
// `text` with `fill` put before it up to `width` characters; a longer text
// is returned whole. (A minus sign would stand after the fill: zeros suit
// numbers that are never below 0.)
std::string PaddedLeft(std::string_view text, std::size_t width, char fill);
// Whether `list` holds `word` with a blank on each side.
bool ListHasWord(std::string_view list, std::string_view word);

// The value of an optional sign followed by decimal digits and nothing else;
// nothing for any other text, and for a value of 2^31 or more either way.
std::optional<std::int64_t> ParseDecimal(std::string_view text);
// The low 16 bits of a number, as the game's 16-bit arithmetic keeps it.
inline std::int16_t Low16(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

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
