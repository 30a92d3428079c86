// The parsed form of one sentence.
#pragma once

#include <array>
#include <cstdint>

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
    bool CommandUnhandled = true;
    std::int16_t CandidateCount = 0;
    std::array<Candidate, 5> Candidates;
};

}  // namespace yarne
