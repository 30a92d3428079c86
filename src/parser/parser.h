// The parser: rewriting a typed line, folding verbs, parsing sentences and
// resolving nouns.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/fixed_string.h"
#include "world/text.h"

namespace yarne {

struct GameParts;
struct ParsedCommand;
struct Vocabulary;
struct World;

// --- Normalisation ---
bool IsNoiseWord(std::string_view word);
bool NeedsPrepositionAndObject(std::string_view verb);
bool IsPreposition(std::string_view word);
void NormaliseInput(Line& line);
void ExtractAddressee(GameParts& g, Line& line);

// --- Words of a sentence ---
inline constexpr int kMaxSentenceWords = 12;
struct WordList {
    std::array<Word, kMaxSentenceWords + 1> W;  // positions 1..12; W[0] unused
    int Count = 0;
};
// The words of a text, noise words left out. Too many words fail the
// parsed command `command` (by default the play's).
WordList Tokenise(GameParts& g, ParsedCommand& command, std::string_view text);
WordList Tokenise(GameParts& g, std::string_view text);
void RemoveWord(WordList& words, int position);
// The word at a position of the list; the empty word outside 1..12.
Word WordAt(const WordList& words, int position);

// --- Verbs ---
// Folds the first word into a built-in verb; true when it is one. The typed
// verb (or the previous one) becomes `command`'s TypedVerb.
bool CanonicaliseVerb(GameParts& g, ParsedCommand& command, WordList& words);
bool CanonicaliseVerb(GameParts& g, WordList& words);
bool IsKnownVerb(const GameParts& g, std::string_view word);
bool IsMovementVerb(const GameParts& g, std::string_view word);
// The slot of a verb word in VerbNames (0..105), or -1.
int VerbIndexOf(const GameParts& g, std::string_view word);

// The parser's own words for the built-in verbs, as the tables it folds the
// first word by (the builder prints them for authors). The short forms are
// tried in their order; then the first folding that applies.
struct VerbShortForm {
    std::string_view Short;
    std::string_view Full;
};
// A folding with second words needs one of them as the sentence's second
// word, and then removes it.
struct VerbFolding {
    std::array<std::string_view, 4> First;   // unused entries are empty
    std::array<std::string_view, 2> Second;  // all empty: any second word
    std::string_view Typed;                  // empty: the first word as typed
    std::string_view Verb;
};
std::vector<VerbShortForm> VerbShortForms();
std::span<const VerbFolding> VerbFoldings();

// --- Sentences ---
// Where a sentence stands in its typed line: the line as the main loop holds
// it (the rest after the sentence, or the last sentence itself), from which a
// sentence without its own verb or object borrows one, and whether the line
// has more than one sentence.
struct SentenceSetting {
    std::string_view RestOfLine;
    bool InCompoundLine = false;
};
// The parsed command of one sentence. It starts from the previous command
// (the previous verb, the addressee and the pronoun's noun carry over) and is
// returned whole; the previous one is left as it was.
ParsedCommand ParseCommand(GameParts& g, const ParsedCommand& previous, const Line& sentence,
                           const SentenceSetting& setting);
// The first preposition of a text and the known noun after it (an adjective
// before that noun is skipped). Found is false when either is missing; the
// missing words are empty.
struct PrepositionAndObject {
    Word Preposition;
    Word Object;
    bool Found = false;
};
PrepositionAndObject FindPrepositionAndObject(GameParts& g, ParsedCommand& command,
                                              std::string_view text);

// --- Nouns ---
// Builds the index of the names of the world's nouns and creatures; called
// whenever the records have been replaced (a load or a restore).
void IndexThingNames(Vocabulary& v, const World& w);
bool IsKnownNoun(const GameParts& g, std::string_view word);
bool IsNounWord(const GameParts& g, std::string_view word);
bool IsCreatureWord(const GameParts& g, std::string_view word);
// ALL, EXITS, DOOR and the other words taken as nouns without a thing.
bool IsSpecialNounWord(std::string_view word);
Word StripAdjective(const GameParts& g, WordList& words, int position);
// The noun or creature a word names, the one with `adjective` preferred, for
// the parsed command `command` (by default the play's): its candidates and
// its Ambiguous mark are set when several answer. A built-in verb looks its
// words up with its command's object adjective (the parser's last lookup was
// the object's); what runs outside a command, with the parser's memory of
// its last lookup (LookupAdjective).
std::int16_t NounNumberOf(GameParts& g, ParsedCommand& command, std::string_view word,
                          const Word& adjective);
std::int16_t NounNumberOf(GameParts& g, std::string_view word, const Word& adjective);
std::int16_t CreatureNumberOf(GameParts& g, std::string_view word, const Word& adjective);
enum class Which { Noun, Object };
// Asks which of the candidates of `command` the player means.
void AskWhich(GameParts& g, ParsedCommand& command, Which which);

}  // namespace yarne
