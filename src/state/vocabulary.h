// The built-in verb vocabulary and the game's synonym lines.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "world/fixed_string.h"

namespace yarne {

inline constexpr int kVerbCount = 106;  // built-in verbs 0..105

// The built-in verb words by slot (0..105), as start-up fills VerbNames.
const std::array<Word, kVerbCount>& BuiltInVerbNames();
// The slot of a built-in verb word, or -1.
int BuiltInVerbSlot(std::string_view word);

// One word of the synonym lines and the verb it stands for.
struct SynonymEntry {
    Word Synonym;
    std::int16_t Verb = 0;
};

// One name a thing answers to (its name, or a word of its synonym list when
// it is known by that list) and the thing's number.
struct ThingName {
    Word Name;
    std::int16_t Number = 0;
};

// Every name of every noun and creature, sorted by name and then by number.
// Built when a game is loaded or restored (IndexThingNames); until then, or
// for a word the index cannot answer, the look-ups search the records.
struct ThingIndex {
    std::vector<ThingName> Names;
    bool Built = false;
};

struct Vocabulary {
    std::array<Word, kVerbCount> VerbNames;
    std::array<Line, kVerbCount> VerbSynonyms;
    // The words of the synonym lines 1..105, sorted, each with the highest
    // slot whose line lists it. Built on first use; whoever changes a line
    // sets SynonymsIndexed back to false.
    std::vector<SynonymEntry> SynonymIndex;
    std::int16_t EmptyWordVerb = -1;  // the highest line holding two blanks in a row
    bool SynonymsIndexed = false;
    ThingIndex Things;
};

// The slot whose synonym line lists `word` (the highest such), or -1: the
// same answer as searching every line for the word with a blank on each side.
int SynonymVerb(Vocabulary& v, const Word& word);

}  // namespace yarne
