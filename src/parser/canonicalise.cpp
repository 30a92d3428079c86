// Folding the first word of a sentence into a built-in verb.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "parser/parser.h"
#include "state/parts.h"
#include "world/text.h"

namespace yarne {
namespace {

// Tested in this order: one-letter forms, two-letter forms, then the two
// longer ones. Each group looks at the word as the previous group left it.
constexpr std::array<VerbShortForm, 10> kOneLetter{{
    {"E", "EAST"},
    {"S", "SOUTH"},
    {"N", "NORTH"},
    {"W", "WEST"},
    {"U", "UP"},
    {"D", "DOWN"},
    {"L", "LOOK"},
    {"I", "INVENTORY"},
    {"H", "HELP"},
    {"Q", "QUIT"},
}};
constexpr std::array<VerbShortForm, 5> kTwoLetter{{
    {"EX", "EXAMINE"},
    {"NE", "NORTHEAST"},
    {"SE", "SOUTHEAST"},
    {"NW", "NORTHWEST"},
    {"SW", "SOUTHWEST"},
}};
constexpr std::array<VerbShortForm, 2> kLonger{{
    {"EXT", "EXTINGUISH"},
    {"LEAVE", "EXIT"},
}};

template <std::size_t N>
void Expand(Word& w, const std::array<VerbShortForm, N>& table) {
    for (const auto& a : table) {
        if (w == a.Short) {
            w = a.Full;
            return;
        }
    }
}

constexpr std::array<VerbFolding, 18> kVerbFoldings{{
    {{"PICK"}, {"UP"}, "PICK UP", "GET"},
    {{"TAKE"}, {"OFF"}, "TAKE OFF", "REMOVE"},
    {{"TAKE", "GET"}, {}, {}, "GET"},
    {{"THROW", "CAST", "DUMP"}, {}, {}, "THROW"},
    {{"SCREAM", "YELL", "SHOUT"}, {}, {}, "YELL"},
    {{"EXAMINE", "INSPECT", "CHECK"}, {}, {}, "EXAMINE"},
    {{"KILL", "ATTACK", "HIT", "FIGHT"}, {}, {}, "ATTACK"},
    {{"PUSH", "TOUCH"}, {}, {}, "PUSH"},
    {{"SHOOT", "FIRE"}, {}, {}, "FIRE"},
    {{"CLOSE", "SHUT"}, {}, {}, "CLOSE"},
    {{"LOOK"}, {"AT", "IN"}, "LOOK AT", "EXAMINE"},
    {{"GO"}, {"IN", "INTO"}, "GO INTO", "ENTER"},
    {{"TALK"}, {"TO"}, "TALK TO", "TELL"},
    {{"TALK"}, {"WITH"}, "TALK WITH", "TELL"},
    {{"PUT"}, {"DOWN"}, "PUT DOWN", "DROP"},
    {{"PUT"}, {"ON"}, "PUT ON", "WEAR"},
    {{"PUT"}, {"OUT"}, "PUT OUT", "EXTINGUISH"},
    {{"PUT", "PLACE"}, {}, {}, "PUT"},
}};

template <std::size_t N>
bool InList(const Word& w, const std::array<std::string_view, N>& list) {
    for (std::string_view entry : list)
        if (!entry.empty() && w == entry) return true;
    return false;
}

bool RowApplies(const VerbFolding& row, const WordList& words) {
    if (!InList(words.W[1], row.First)) return false;
    return row.Second[0].empty() || InList(words.W[2], row.Second);
}

void ApplyVerbFoldings(WordList& words, Word& typed) {
    for (const auto& row : kVerbFoldings) {
        if (!RowApplies(row, words)) continue;
        typed = !row.Typed.empty() ? Word(row.Typed) : words.W[1];
        words.W[1] = row.Verb;
        if (!row.Second[0].empty()) RemoveWord(words, 2);
        return;
    }
}

// The game's own synonym lines: every line is searched with the same word,
// so the highest index that lists it wins.
void ApplyGameSynonyms(GameParts& g, WordList& words, Word& typed) {
    const Word f = words.W[1];
    if (int i = SynonymVerb(g.Story.Vocabulary, f); i >= 1) {
        typed = f;
        words.W[1] = g.Story.Vocabulary.VerbNames[i];
    }
}

}  // namespace

std::vector<VerbShortForm> VerbShortForms() {
    std::vector<VerbShortForm> forms(kOneLetter.begin(), kOneLetter.end());
    forms.insert(forms.end(), kTwoLetter.begin(), kTwoLetter.end());
    forms.insert(forms.end(), kLonger.begin(), kLonger.end());
    return forms;
}

std::span<const VerbFolding> VerbFoldings() {
    return kVerbFoldings;
}

int VerbIndexOf(const GameParts& g, std::string_view word) {
    // No verb name is empty or longer than a word; the others compare as
    // fixed-width values.
    if (word.empty() || word.size() > Word::kMax) return -1;
    const Word w(word);
    for (int i = 0; i < kVerbCount; ++i)
        if (g.Story.Vocabulary.VerbNames[i] == w) return i;
    return -1;
}

bool IsKnownVerb(const GameParts& g, std::string_view word) {
    return word == "VERB" || VerbIndexOf(g, word) >= 0;
}

bool IsMovementVerb(const GameParts& g, std::string_view word) {
    int i = VerbIndexOf(g, word);
    return i >= 1 && i <= 13;
}

// An empty first word (a sentence of noise words only) is searched for like
// any other word, as two blanks in a row; the game data normally holds none.
bool CanonicaliseVerb(GameParts& g, ParsedCommand& command, WordList& words) {
    Word typed = " ";
    Word& w1 = words.W[1];
    if (w1.size() == 1) Expand(w1, kOneLetter);
    if (w1.size() == 2) Expand(w1, kTwoLetter);
    Expand(w1, kLonger);
    ApplyVerbFoldings(words, typed);

    const Word f = w1;
    ApplyGameSynonyms(g, words, typed);
    if (const RoomRecord* room = CurrentRoomRecord(g.Play.World);
        room != nullptr && ListHasWord(room->RoomWords.view(), f.view())) {
        typed = f;
        w1 = room->RoomVerb;
    }

    bool known = IsKnownVerb(g, w1.view());
    if (known) {
        if (typed == " ") typed = w1;
    } else {
        typed = command.PreviousVerb;
    }
    command.TypedVerb = LowerCase(typed.view());
    return known;
}

bool CanonicaliseVerb(GameParts& g, WordList& words) {
    return CanonicaliseVerb(g, g.Play.Parsed, words);
}

}  // namespace yarne
