// The built-in verb vocabulary and the game's synonym lines.
#pragma once

#include <array>
#include <string_view>

#include "world/fixed_string.h"

namespace yarne {

inline constexpr int kVerbCount = 106;  // built-in verbs 0..105

// The built-in verb words by slot (0..105), as start-up fills VerbNames.
const std::array<Word, kVerbCount>& BuiltInVerbNames();
// The slot of a built-in verb word, or -1.
int BuiltInVerbSlot(std::string_view word);

struct Vocabulary {
    std::array<Word, kVerbCount> VerbNames;
    std::array<Line, kVerbCount> VerbSynonyms;
};

}  // namespace yarne
