// The built-in verb vocabulary and the game's synonym lines.
#pragma once

#include <array>

#include "world/fixed_string.h"

namespace yarne {

inline constexpr int kVerbCount = 106;  // built-in verbs 0..105

struct Vocabulary {
    std::array<Word, kVerbCount> VerbNames;
    std::array<Line, kVerbCount> VerbSynonyms;
};

}  // namespace yarne
