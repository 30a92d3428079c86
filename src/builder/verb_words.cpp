/*
 * Works out which verb each word of a game's synonym lines leads to, and lists the results. A word
 * goes through the parser's short forms and foldings, then the synonym lines, and at last the
 * built-in names. The listing compares the slot reached with the slot that lists the word and
 * gives the reason when they differ. Room words are read straight from the rooms and skip that
 * path.
 */
#include "builder/verb_words.h"

#include "builder/source_reader.h"
#include "parser/parser.h"
#include "state/vocabulary.h"
#include "world/text.h"

namespace yarne::build {
namespace {

// The word after the parser's short forms and the foldings of a word typed
// alone (those that need a second word cannot apply).
std::string FoldedAlone(std::string_view word) {
    std::string w(word);
    // The loop goes on after a hit, so a full form can itself be expanded by a later entry.
    for (const VerbShortForm& f : VerbShortForms())
        if (w == f.Short) w = f.Full;
    for (const VerbFolding& f : VerbFoldings()) {
        if (!f.Second[0].empty()) continue;
        for (std::string_view first : f.First)
            if (!first.empty() && w == first) return std::string(f.Verb);
    }
    return w;
}

// Lines are copied index by index, so the game must not have more of them than the vocabulary has
// places.
Vocabulary VocabularyOf(const GameData& game) {
    Vocabulary v;
    v.VerbNames = BuiltInVerbNames();
    for (std::size_t i = 0; i < game.VerbSynonyms.size(); ++i)
        v.VerbSynonyms[i] = game.VerbSynonyms[i];
    return v;
}

}  // namespace

int TypedVerbSlot(const GameData& game, std::string_view word) {
    if (word.empty() || word.size() > yarne::Word::kMax) return -1;
    const std::string folded = FoldedAlone(word);
    Vocabulary v = VocabularyOf(game);
    // A result below 1 counts as no synonym, and the folded word is then looked up among the
    // built-in names.
    if (const int slot = SynonymVerb(v, yarne::Word(folded)); slot >= 1) return slot;
    return BuiltInVerbSlot(folded);
}

// A word listed under two slots gives two entries with the same Slot, each with its own
// ListedUnder.
std::vector<GameVerbWord> GameVerbWords(const GameData& game) {
    std::vector<GameVerbWord> words;
    for (std::size_t slot = 1; slot < game.VerbSynonyms.size(); ++slot)
        for (const std::string& w : SplitWords(game.VerbSynonyms[slot]))
            words.push_back({w, static_cast<int>(slot), TypedVerbSlot(game, w)});
    return words;
}

// Looks for the word as given, without folding it first.
bool IsGameVerbWord(const GameData& game, std::string_view word) {
    for (std::size_t slot = 1; slot < game.VerbSynonyms.size(); ++slot)
        if (ListHasWord(game.VerbSynonyms[slot], word)) return true;
    return false;
}

namespace {

// "  PRAY, in Chapel: DUMMY_VERB5 (slot 70)": a room's words mean its verb
// there, whatever the synonym lines say.
std::string RoomWordLines(const GameData& game) {
    std::string out;
    for (const RoomRecord& room : game.Rooms) {
        const int slot = BuiltInVerbSlot(room.RoomVerb.view());
        for (const std::string& w : SplitWords(room.RoomWords.view())) {
            out += "  " + w + ", in " + room.Name.str() + ": ";
            out += slot < 0 ? "no verb (RoomVerb " + room.RoomVerb.str() + ")"
                            : room.RoomVerb.str() + " (slot " + std::to_string(slot) + ")";
            out += "\n";
        }
    }
    return out;
}

}  // namespace

std::string VerbWordListing(const GameData& game) {
    const auto words = GameVerbWords(game);
    const std::string roomWords = RoomWordLines(game);
    if (words.empty() && roomWords.empty()) return "";
    const auto& names = BuiltInVerbNames();
    std::string out = "The game's own verb words:\n";
    for (const GameVerbWord& w : words) {
        out += "  " + w.Word + ": ";
        out += names[static_cast<std::size_t>(w.Slot)].str() + " (slot " + std::to_string(w.Slot) +
               ")";
        // Take a word that the parser leaves alone, listed under slots 58 and 60: both entries
        // reach 60, so the one from 58 gets the note and the one from 60 does not.
        if (w.Slot != w.ListedUnder)
            out += ", not " + names[static_cast<std::size_t>(w.ListedUnder)].str() +
                   (FoldedAlone(w.Word) != w.Word
                        ? ": the parser folds the word into a built-in verb first"
                        : ": the highest synonym line that lists a word wins");
        out += "\n";
    }
    return out + roomWords;
}

}  // namespace yarne::build
