// The parsed form of one sentence.
#pragma once

#include <array>
#include <cstdint>

#include "world/field_count.h"
#include "world/fixed_string.h"

namespace yarne {

struct Candidate {
    std::int16_t Number = 0;
    Word Adjective;
    Word Name;
};

struct ParsedCommand {
    Word Verb;
    Word Noun;
    Word Preposition;
    Word Object;
    std::int16_t NounNumber = 0;
    std::int16_t ObjectNumber = 0;
    Word NounAdjective;
    Word ObjectAdjective;
    Word TypedVerb;
    Word PreviousVerb = " ";
    std::int16_t Addressee = 0;
    Word AddresseeName;
    Word PronounWord;
    Word PronounAdjective;
    bool Ambiguous = false;
    Word LookupAdjective;
    bool CommandFailed = false;
    std::int16_t CandidateCount = 0;
    std::array<Candidate, 5> Candidates;
};

// What a later line reads of the last parse before its own parse rewrites
// it: the noun the pronouns stand for; the words and numbers that the next
// line's addressee lookup (NounNumberOf takes the last noun's and object's
// numbers for their words, with the last lookup's adjective) and the
// placeholders of a text printed before the next parse read (a COLORS line,
// PRINT ORDER FORM, the room shown again after an undo or a resume); and the
// verb and failure by which a COLORS line tells whether the game is over.
// Every other field is set afresh by each line or each parse before it is
// read. Undo takes it back and the autosave keeps it.
struct ParserMemory {
    Word Verb;
    Word Noun;
    Word Preposition;
    Word Object;
    std::int16_t NounNumber = 0;
    std::int16_t ObjectNumber = 0;
    Word TypedVerb;
    Word AddresseeName;
    Word PronounWord;
    Word PronounAdjective;
    Word LookupAdjective;
    bool CommandFailed = false;
    bool operator==(const ParserMemory&) const = default;
};

// The memory's fields, named once: `field(command's, kept)` for each.
template <typename Command, typename Memory, typename Field>
void ForParserMemory(Command& c, Memory& m, Field field) {
    field(c.Verb, m.Verb);
    field(c.Noun, m.Noun);
    field(c.Preposition, m.Preposition);
    field(c.Object, m.Object);
    field(c.NounNumber, m.NounNumber);
    field(c.ObjectNumber, m.ObjectNumber);
    field(c.TypedVerb, m.TypedVerb);
    field(c.AddresseeName, m.AddresseeName);
    field(c.PronounWord, m.PronounWord);
    field(c.PronounAdjective, m.PronounAdjective);
    field(c.LookupAdjective, m.LookupAdjective);
    field(c.CommandFailed, m.CommandFailed);
}
static_assert(FieldCount<ParserMemory>() == 12,
              "a field of the parser's memory left out of the list");

inline ParserMemory TakeParserMemory(const ParsedCommand& c) {
    ParserMemory m;
    ForParserMemory(c, m, [](const auto& command, auto& kept) { kept = command; });
    return m;
}

inline void PutParserMemory(const ParserMemory& m, ParsedCommand& c) {
    ForParserMemory(c, m, [](auto& command, const auto& kept) { command = kept; });
}

}  // namespace yarne
