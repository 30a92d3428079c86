/*
 * Names the built-in verbs by slot and finds the verb that a synonym stands for. The synonym lines
 * are cut into words once, on the first SynonymVerb call, and sorted so that later calls can use a
 * binary search. The index is rebuilt only when SynonymsIndexed is false again.
 */
#include "state/vocabulary.h"

#include <algorithm>
#include <string>

namespace yarne {
namespace {

constexpr std::array<const char*, 56> kNamedVerbs{
    "ANY",        "NORTH",
    "SOUTH",      "EAST",
    "WEST",       "SOUTHEAST",
    "SOUTHWEST",  "NORTHEAST",
    "NORTHWEST",  "UP",
    "DOWN",       "ENTER",
    "EXIT",       "SPECIAL",
    "THROW",      "OPEN",
    "CLOSE",      "LOCK",
    "UNLOCK",     "LOOK",
    "EXAMINE",    "CHANGE_LOCATIONS",
    "READ",       "EAT",
    "DRINK",      "SCORE",
    "ATTACK",     "WAIT",
    "YELL",       "PUT",
    "QUIT",       "TELL",
    "INVENTORY",  "GET",
    "ASK",        "TURN",
    "PUSH",       "PULL",
    "PLAY",       "LIST",
    "SHOW",       "DROP",
    "LIST_EXITS", "BRIEF",
    "VERBOSE",    "SAVE",
    "RESTORE",    "LIGHT",
    "EXTINGUISH", "FIRE",
    "HELP",       "WEAR",
    "REMOVE",     "SCRIPT",
    "UNSCRIPT",   "MAGIC_WORD",
};

std::array<Word, kVerbCount> MakeBuiltInVerbNames() {
    std::array<Word, kVerbCount> names;
    for (std::size_t i = 0; i < kNamedVerbs.size(); ++i) names[i] = kNamedVerbs[i];
    // The fifty author's verbs interleave: 56 DUMMY_VERB1, 57 DUMMY_VERB26,
    // 58 DUMMY_VERB2, ... 105 DUMMY_VERB50.
    for (int k = 0; k < 25; ++k) {
        // The last pair, k = 24, fills 104 and 105, so the 56 named verbs and these 50 take up
        // kVerbCount exactly.
        names[56 + 2 * k] = "DUMMY_VERB" + std::to_string(k + 1);
        names[57 + 2 * k] = "DUMMY_VERB" + std::to_string(k + 26);
    }
    return names;
}

}  // namespace

const std::array<Word, kVerbCount>& BuiltInVerbNames() {
    static const std::array<Word, kVerbCount> names = MakeBuiltInVerbNames();
    return names;
}

int BuiltInVerbSlot(std::string_view word) {
    const auto& names = BuiltInVerbNames();
    for (int i = 0; i < kVerbCount; ++i)
        if (names[i] == word) return i;
    return -1;
}

namespace {

bool BySynonym(const SynonymEntry& a, const SynonymEntry& b) {
    return a.Synonym.view() < b.Synonym.view();
}

// Every word that stands between two blanks of a line, with its slot; the
// later (higher) slot replaces an earlier one.
void IndexVerbSynonyms(Vocabulary& v) {
    v.SynonymIndex.clear();
    v.EmptyWordVerb = -1;
    // Slot 0 is left out, so its line never supplies a synonym.
    for (int i = 1; i < kVerbCount; ++i) {
        const std::string_view line = v.VerbSynonyms[i].view();
        // A word needs a blank on both sides: " TAKE GRAB " gives TAKE and GRAB, while "TAKE GRAB"
        // gives nothing.
        for (std::size_t at = line.find(' '); at != std::string_view::npos;) {
            const std::size_t next = line.find(' ', at + 1);
            if (next == std::string_view::npos) break;
            const std::string_view word = line.substr(at + 1, next - at - 1);
            if (word.empty())
                v.EmptyWordVerb = static_cast<std::int16_t>(i);
            else if (word.size() <= Word::kMax)  // a longer one matches no typed word
                v.SynonymIndex.push_back({Word(word), static_cast<std::int16_t>(i)});
            // The blank that closes one word also opens the next.
            at = next;
        }
    }
    // Sorted by word, the highest slot last within each word; keep that one.
    std::stable_sort(v.SynonymIndex.begin(), v.SynonymIndex.end(), BySynonym);
    // Running backwards, unique meets the highest slot of each word first and packs the kept
    // entries at the back. GET 5, GET 33, PUT 29 keeps GET 33 and PUT 29, and the leftover at the
    // front is erased.
    auto last = std::unique(
        v.SynonymIndex.rbegin(), v.SynonymIndex.rend(),
        [](const SynonymEntry& a, const SynonymEntry& b) { return a.Synonym == b.Synonym; });
    v.SynonymIndex.erase(v.SynonymIndex.begin(), last.base());
    v.SynonymsIndexed = true;
}

}  // namespace

int SynonymVerb(Vocabulary& v, const Word& word) {
    if (!v.SynonymsIndexed) IndexVerbSynonyms(v);
    if (word.empty()) return v.EmptyWordVerb;
    // The 0 is only a filler, since BySynonym compares words and not slots.
    auto it = std::lower_bound(v.SynonymIndex.begin(), v.SynonymIndex.end(), SynonymEntry{word, 0},
                               BySynonym);
    return it != v.SynonymIndex.end() && it->Synonym == word ? it->Verb : -1;
}

}  // namespace yarne
