// Placeholder until the parser lands.
#include "game/game.h"
#include "parser/parser.h"

namespace yarne {
WordList Tokenise(Game&, std::string_view) { return {}; }
void RemoveWord(WordList&, int) {}
bool CanonicaliseVerb(Game&, WordList&) { return false; }
bool IsKnownVerb(const Game&, std::string_view) { return false; }
bool IsMovementVerb(const Game&, std::string_view) { return false; }
int VerbIndexOf(const Game&, std::string_view) { return -1; }
void ParseCommand(Game&, const Line&) {}
bool IsKnownNoun(const Game&, std::string_view) { return false; }
bool IsNounWord(const Game&, std::string_view) { return false; }
bool IsCreatureWord(const Game&, std::string_view) { return false; }
Word StripAdjective(const Game&, WordList&, int) { return {}; }
std::int16_t NounNumberOf(Game&, std::string_view) { return 0; }
std::int16_t CreatureNumberOf(Game&, std::string_view) { return 0; }
void AskWhich(Game&, Which) {}
}  // namespace yarne
