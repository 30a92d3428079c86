// Which noun or creature a word means, and asking the player when several do.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/console.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// Nouns and creatures are searched together: all nouns by rising number,
// then all creatures.
template <typename Visit>
void ForEachThing(const World& w, Visit visit) {
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n)
        if (!visit(n, *NounAt(w, n))) return;
    for (int n = kFirstCreature; n <= LastCreatureNumber(w); ++n)
        if (!visit(n, *CreatureAt(w, n))) return;
}

// A thing is known by its synonym list when MatchSynonyms is set, else by
// its name. No thing answers to the empty word.
template <typename Record>
bool Matches(const Record& r, std::string_view word) {
    if (word.empty()) return false;
    if (r.MatchSynonyms) return ListHasWord(r.Synonyms.view(), word);
    return r.Name == word;
}

// --- The index of thing names ---

bool NameBefore(const ThingName& a, const ThingName& b) {
    const int order = a.Name.view().compare(b.Name.view());
    return order != 0 ? order < 0 : a.Number < b.Number;
}

template <typename Record>
void AddNames(std::vector<ThingName>& names, int n, const Record& r) {
    if (!r.MatchSynonyms) {
        if (!r.Name.empty()) names.push_back({r.Name, static_cast<std::int16_t>(n)});
        return;
    }
    // A word stands in the list when a blank comes right before and after it.
    const std::string_view list = r.Synonyms.view();
    std::size_t at = list.find(' ');
    while (at != std::string_view::npos) {
        const std::size_t end = list.find(' ', at + 1);
        if (end == std::string_view::npos) break;
        const std::size_t length = end - at - 1;
        if (length > 0 && length <= Word::kMax)
            names.push_back({Word(list.substr(at + 1, length)), static_cast<std::int16_t>(n)});
        at = end;
    }
}

// The things that answer to `word`, by rising number, when the index can
// tell: it is built and the word is one that fits a name and holds no blank.
std::optional<std::span<const ThingName>> IndexedThings(const GameParts& g, std::string_view word) {
    const ThingIndex& index = g.Story.Vocabulary.Things;
    if (!index.Built || word.empty() || word.size() > Word::kMax ||
        word.find(' ') != std::string_view::npos)
        return std::nullopt;
    const auto less = [](const ThingName& t, std::string_view w) { return t.Name.view() < w; };
    auto first = std::lower_bound(index.Names.begin(), index.Names.end(), word, less);
    auto last = first;
    while (last != index.Names.end() && last->Name == word) ++last;
    const auto at = static_cast<std::size_t>(first - index.Names.begin());
    return std::span<const ThingName>(index.Names.data() + at,
                                      static_cast<std::size_t>(last - first));
}

// Visits the things that answer to `word` as ForEachThing visits them all.
template <typename Visit>
void ForEachThingNamed(const GameParts& g, std::string_view word, Visit visit) {
    const World& w = g.Play.World;
    if (auto hits = IndexedThings(g, word)) {
        for (const ThingName& t : *hits) {
            if (const NounRecord* r = NounAt(w, t.Number)) {
                if (!visit(t.Number, *r)) return;
            } else if (const CreatureRecord* c = CreatureAt(w, t.Number)) {
                if (!visit(t.Number, *c)) return;
            }
        }
        return;
    }
    ForEachThing(w, [&](int n, const auto& r) { return !Matches(r, word) || visit(n, r); });
}

bool IsDigits(std::string_view v) {
    return !v.empty() &&
           std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number up to 2^31 - 1 (leading zeros allowed).
bool IsNumberWord(std::string_view v) {
    return IsDigits(v) && ParseDecimal(v).has_value();
}

const Word kNoWord;

const Word& NameOf(const World& w, int n) {
    if (const NounRecord* r = NounAt(w, n)) return r->Name;
    if (const CreatureRecord* c = CreatureAt(w, n)) return c->Name;
    return kNoWord;
}

const Word& AdjectiveField(const World& w, int n) {
    if (const NounRecord* r = NounAt(w, n)) return r->Adjective;
    if (const CreatureRecord* c = CreatureAt(w, n)) return c->Adjective;
    return kNoWord;
}

// The candidate list of the last lookup that had to choose.
struct CandidateList {
    ParsedCommand& Parsed;
    const yarne::World& World;
    int LastPresent = 0;

    void Start() {
        Parsed.CandidateCount = 0;
        Parsed.Candidates.fill({});
    }
    void Add(int n) {
        if (Parsed.CandidateCount < static_cast<int>(Parsed.Candidates.size())) {
            Candidate& c = Parsed.Candidates[Parsed.CandidateCount];
            c.Number = static_cast<std::int16_t>(n);
            c.Adjective = AdjectiveField(World, n);
            c.Name = NameOf(World, n);
        }
        ++Parsed.CandidateCount;
        LastPresent = n;
    }
};

// Several things answer to the word and none carries the wanted adjective:
// the present ones become the candidates and the last of them is taken.
std::int16_t ChooseAmongAll(GameParts& g, ParsedCommand& command, std::string_view word,
                            int firstMatch) {
    CandidateList list{command, g.Play.World};
    list.Start();
    ForEachThing(g.Play.World, [&](int n, const auto& r) {
        if (Matches(r, word) && IsPresent(g.Play.World, n)) list.Add(n);
        return true;
    });
    if (list.LastPresent == 0) return static_cast<std::int16_t>(firstMatch);
    command.Ambiguous = command.CandidateCount >= 2;
    return static_cast<std::int16_t>(list.LastPresent);
}

// The first pass stopped at a thing with the wanted adjective after it had
// already met a match without it (BRASS, IRON and GOLD keys; GET IRON KEY).
// The candidates are that adjective match, when present, and the present
// matches after it; a later match with the same adjective ends the search and
// is taken without a question. Otherwise the last present candidate is
// taken, ambiguous when there are two or more; with none present, the
// adjective match itself.
std::int16_t ChooseFromAdjectiveMatch(GameParts& g, ParsedCommand& command, std::string_view word,
                                      const Word& adjective, int adjectiveMatch) {
    CandidateList list{command, g.Play.World};
    list.Start();
    if (IsPresent(g.Play.World, adjectiveMatch)) list.Add(adjectiveMatch);
    int settled = 0;
    ForEachThing(g.Play.World, [&](int n, const auto& r) {
        if (n <= adjectiveMatch || !Matches(r, word)) return true;
        if (r.Adjective == adjective) {
            settled = n;
            return false;
        }
        if (IsPresent(g.Play.World, n)) list.Add(n);
        return true;
    });
    if (settled != 0) return static_cast<std::int16_t>(settled);
    if (list.LastPresent == 0) return static_cast<std::int16_t>(adjectiveMatch);
    command.Ambiguous = command.CandidateCount >= 2;
    return static_cast<std::int16_t>(list.LastPresent);
}

// Words the parser takes as nouns though no thing has them as its name.
constexpr std::array<const char*, 14> kSpecialNounWords{
    "ALL", "EXITS", "DOORS", "GAME", "IT",     "THEM", "HIM",
    "HER", "VERB",  "NAME",  "NOUN", "OBJECT", "ANY",  "DOOR",
};

}  // namespace

bool IsSpecialNounWord(std::string_view v) {
    return std::any_of(kSpecialNounWords.begin(), kSpecialNounWords.end(),
                       [v](const char* s) { return v == s; });
}

void IndexThingNames(Vocabulary& v, const World& w) {
    std::vector<ThingName>& names = v.Things.Names;
    names.clear();
    ForEachThing(w, [&](int n, const auto& r) {
        AddNames(names, n, r);
        return true;
    });
    std::sort(names.begin(), names.end(), NameBefore);
    v.Things.Built = true;
}

namespace {

// Whether some thing of the kind `Is` asks for answers to `word`.
template <bool (*Is)(const World&, int)>
bool SomeThingNamed(const GameParts& g, std::string_view word) {
    bool found = false;
    ForEachThingNamed(g, word, [&](int n, const auto&) {
        found = Is(g.Play.World, n);
        return !found;
    });
    return found;
}

}  // namespace

bool IsNounWord(const GameParts& g, std::string_view word) {
    const std::string v = TrimUpper(word);
    if (IsNumberWord(v)) return true;
    return SomeThingNamed<IsNoun>(g, v) || IsSpecialNounWord(v);
}

bool IsCreatureWord(const GameParts& g, std::string_view word) {
    return SomeThingNamed<IsCreature>(g, word);
}

bool IsKnownNoun(const GameParts& g, std::string_view word) {
    return IsNounWord(g, word) || IsCreatureWord(g, word);
}

Word StripAdjective(const GameParts& g, WordList& words, int position) {
    const Word adjective = WordAt(words, position);
    const Word noun = WordAt(words, position + 1);
    if (noun.empty()) return {};
    bool found = false;
    for (int n = kFirstNoun; n <= LastNounNumber(g.Play.World) && !found; ++n) {
        const NounRecord& r = *NounAt(g.Play.World, n);
        found = r.Adjective == adjective && Matches(r, noun.view());
    }
    // A creature is recognised here by its name alone.
    for (int n = kFirstCreature; n <= LastCreatureNumber(g.Play.World) && !found; ++n) {
        const CreatureRecord& r = *CreatureAt(g.Play.World, n);
        found = r.Adjective == adjective && r.Name == noun;
    }
    if (!found) return {};
    RemoveWord(words, position);
    return adjective;
}

std::int16_t NounNumberOf(GameParts& g, ParsedCommand& command, std::string_view word,
                          const Word& adjective) {
    const std::string w = TrimUpper(word);
    command.Ambiguous = false;
    if (command.Noun == w && command.NounNumber != 0) return command.NounNumber;
    if (command.Object == w && command.ObjectNumber != 0) return command.ObjectNumber;

    int count = 0;
    int first = 0;
    int adjectiveMatch = 0;
    ForEachThingNamed(g, w, [&](int n, const auto& r) {
        ++count;
        if (first == 0) first = n;
        if (r.Adjective == adjective) {
            adjectiveMatch = n;
            return false;
        }
        return true;
    });
    if (count == 0) return 0;
    if (count == 1) return static_cast<std::int16_t>(adjectiveMatch != 0 ? adjectiveMatch : first);
    if (adjectiveMatch == 0) return ChooseAmongAll(g, command, w, first);
    return ChooseFromAdjectiveMatch(g, command, w, adjective, adjectiveMatch);
}

std::int16_t NounNumberOf(GameParts& g, std::string_view word, const Word& adjective) {
    return NounNumberOf(g, g.Play.Parsed, word, adjective);
}

std::int16_t CreatureNumberOf(GameParts& g, std::string_view word, const Word& adjective) {
    std::int16_t n = NounNumberOf(g, word, adjective);
    return CreatureAt(g.Play.World, n) != nullptr ? n : 0;
}

void AskWhich(GameParts& g, ParsedCommand& command, Which which) {
    command.Ambiguous = false;
    const Word word = which == Which::Noun ? command.Noun : command.Object;
    const int count = command.CandidateCount;
    bool selected = false;
    if (count <= static_cast<int>(command.Candidates.size())) {
        std::string question = "Which \"" + word.str() + "\", the ";
        for (int i = 0; i < count; ++i) {
            const Candidate& c = command.Candidates[i];
            if (i > 0) question += " or the ";
            question += c.Adjective.str() + " " + c.Name.str();
        }
        question += "?";
        OutLn(g, question);
        const Line reply = ReadCommandLine(g);
        OutBlankLine(g);
        for (int i = 0; i < count; ++i) {
            const Candidate& c = command.Candidates[i];
            if (reply.view().find(c.Adjective.view()) == std::string_view::npos) continue;
            (which == Which::Noun ? command.NounNumber : command.ObjectNumber) = c.Number;
            selected = true;
        }
    }
    if (selected) return;
    OutLn(g, "Please repeat your command again and this time try to");
    OutLn(g, "be more specific about which \"" + word.str() + "\" you mean.");
    command.CommandFailed = true;
}

}  // namespace yarne
