// Rewriting the typed line, the addressee, and the word utilities.
#include <array>
#include <string_view>

#include "parser/parser.h"
#include "state/parts.h"
#include "world/text.h"

namespace yarne {
namespace {

// Compares whole words with case, so callers must pass upper case. N is deduced from the list.
template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& list) {
    for (std::string_view w : list)
        if (word == w) return true;
    return false;
}

}  // namespace

bool IsNoiseWord(std::string_view word) {
    static constexpr std::array<std::string_view, 7> kNoise{"THE", "PLEASE", "NOW", "A",
                                                            "AN",  "ITS",    "MY"};
    return IsOneOf(word, kNoise);
}

bool NeedsPrepositionAndObject(std::string_view verb) {
    static constexpr std::array<std::string_view, 6> kVerbs{"FIRE", "PUT",  "TELL",
                                                            "ASK",  "LOCK", "UNLOCK"};
    return IsOneOf(verb, kVerbs);
}

bool IsPreposition(std::string_view word) {
    // The size must equal the number of words: a spare slot would be an empty view, and the empty
    // word would then pass as a preposition.
    static constexpr std::array<std::string_view, 23> kPrepositions{
        "IN",    "ON",     "OFF",  "UP",    "DOWN", "THRU",   "THROUGH", "INSIDE",
        "NEAR",  "BESIDE", "BY",   "UNDER", "OVER", "ACROSS", "BEHIND",  "ANY",
        "ABOUT", "AT",     "FROM", "FOR",   "WITH", "INTO",   "TO"};
    return IsOneOf(word, kPrepositions);
}

void NormaliseInput(Line& line) {
    // The order matters, as each rewrite works on the result of those before it. "GET LAMP, AND
    // DROP IT" first becomes "LAMP AND  AND DROP"; the double blank shrinks, and only then can "
    // AND AND " match and leave one AND. The blanks around the word patterns keep them from
    // matching inside longer words.
    static constexpr std::array<std::pair<const char*, const char*>, 8> kRewrites{{
        {",", " AND "},
        {";", " AND "},
        {"  ", " "},
        {" AND AND ", " AND "},
        {" AND THEN ", " AND "},
        {" IN TO ", " INTO "},
        {" NEAR BY ", " BY "},
        {" NEXT TO ", " NEAR "},
    }};
    for (const auto& [find, replacement] : kRewrites) ReplaceAll(find, replacement, line, false);
}

// A line that opens with a creature's name loses that name: "GUARD, WAIT", normalised to "GUARD
// AND WAIT", leaves "WAIT" with Guard as the addressee. Otherwise the line stays whole and the
// addressee is cleared.
void ExtractAddressee(GameParts& g, Line& line) {
    Word w = FirstWord(line.view());
    // This lookup works on the play's parsed command, so it also resets the Ambiguous mark there
    // and can refill the candidates.
    int n = CreatureNumberOf(g, w.view(), g.Play.Parsed.LookupAdjective);
    if (w == "ANYONE" || w == "ANYBODY") n = kAnyone;
    if (w == "EVERYONE" || w == "EVERYBODY") n = kEveryone;
    if (n == 0) {
        g.Play.Parsed.AddresseeName.clear();
        g.Play.Parsed.Addressee = 0;
        return;
    }
    g.Play.Parsed.Addressee = static_cast<std::int16_t>(n);
    // The word may be empty: a redirection can leave the object word empty
    // while its number still names a creature.
    const std::string_view name = w.view();
    g.Play.Parsed.AddresseeName =
        std::string(name.substr(0, 1)) + LowerCase(name.substr(name.empty() ? 0 : 1));
    line = RestAfterFirstWord(line.view());
    if (FirstWord(line.view()) == "AND") line = RestAfterFirstWord(line.view());
}

}  // namespace yarne
