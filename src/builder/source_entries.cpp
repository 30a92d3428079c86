// The source reader's command entries: the entry line, its tokens and their
// parameters, and a redirection's target entry.
#include <algorithm>

#include "builder/source_reader.h"
#include "builder/verb_words.h"
#include "world/text.h"

namespace yarne::build {
namespace {

// "'ShowMesage' is not a token name; did you mean ShowMessage?": the nearest
// token name is offered when a letter or two (one in four) would make it.
std::string NotATokenName(const std::string& word) {
    std::string text = "'" + word + "' is not a token name";
    std::vector<std::string_view> names;
    for (const TokenInfo& t : Tokens()) names.emplace_back(t.Name);
    return text + DidYouMean(word, names);
}

// A word written like a token name (a capital first) where a token could
// stand is taken for a misspelt one; a number or a declared name is a
// parameter too many.
bool LooksLikeTokenName(std::string_view w) {
    return !w.empty() && w[0] >= 'A' && w[0] <= 'Z';
}

// An index into Tokens(), so it must stay in step with the place of SetExit in that table.
constexpr int kSetExitCode = 138;

// SetExit's first parameter is an exit: 1 NORTH ... 12 EXIT, in the order
// the rooms store them, also by the direction's name.
std::optional<std::int16_t> DirectionNumber(std::string_view word) {
    // The array counts from 0 and the exits from 1, so a match at index 2 gives 3.
    for (std::size_t d = 0; d < kDirectionWords.size(); ++d)
        if (SameIgnoringCase(kDirectionWords[d], word)) return static_cast<std::int16_t>(d + 1);
    return std::nullopt;
}

}  // namespace

// A token parameter: a number or declared name, or for an exit a direction.
std::optional<std::int16_t> SourceReader::TokenParameter(int line, int code, int which,
                                                         const std::string& word) {
    // A declared name wins over a direction of the same spelling. Only the first parameter is read
    // this way; a word that is no direction goes on to Ref like any other.
    if (code == kSetExitCode && which == 0 && !labels_.count(word))
        if (auto d = DirectionNumber(word)) return d;
    // `which` must be below the token's parameter count, as it is in the loop of ReadTokens.
    const TokenParamKind kind =
        Tokens()[static_cast<std::size_t>(code)].Kinds[static_cast<std::size_t>(which)];
    return Ref(line, word, AllowedFor(kind));
}

// A noun or object word of an entry: ANY, an upper-case word, or a name.
std::optional<std::string> SourceReader::EntryWord(int line, const std::string& w) {
    // A name stands for the Name its record holds now, so nouns and creatures must be filled
    // before any entry is read; Fill keeps that order.
    if (IsLabel(w)) {
        auto v = Ref(line, w);
        if (!v) return std::nullopt;
        if (auto* n = NounNumber(*v)) return n->Name.str();
        if (auto* c = CreatureNumber(*v)) return c->Name.str();
        Error(line, "'" + w + "' names neither a noun nor a creature");
        return std::nullopt;
    }
    // Only the quotes go; the case stays as written, unlike that of the plain words below.
    if (IsQuoted(w)) return w.substr(1, w.size() - 2);
    if (w.size() > Word::kMax) {
        Error(line, "the word '" + w + "' is longer than 22 characters");
        return std::nullopt;
    }
    return UpperCase(w);
}
// A command names its verb by its name or by one of the game's own words
// for it, which stands for the verb the player reaches by typing it.
int SourceReader::EntryVerbSlot(const std::string& word) const {
    // A built-in verb name wins over a game word of the same spelling. A result of -1 means the
    // word is neither, and the callers report it or go on without a slot.
    if (const int slot = VerbSlotOf(word); slot >= 0) return slot;
    return IsGameVerbWord(game_, word) ? TypedVerbSlot(game_, word) : -1;
}
// Null outside the noun table, which tells EntryWord to try the creatures next. A number skipped
// in the source still gives a record, the "none" one that Fill put there.
NounRecord* SourceReader::NounNumber(int n) {
    int i = n - kFirstNoun;
    return (i >= 0 && i < static_cast<int>(game_.Nouns.size())) ? &game_.Nouns[i] : nullptr;
}
CreatureRecord* SourceReader::CreatureNumber(int n) {
    int i = n - kFirstCreature;
    return (i >= 0 && i < static_cast<int>(game_.Creatures.size())) ? &game_.Creatures[i] : nullptr;
}

std::optional<PendingEntry> SourceReader::ReadEntryHead(const Declaration& d) {
    // A copy, because the "to" part is cut off below and the declaration is const.
    std::vector<std::string> args = d.Args;
    PendingEntry p;
    std::optional<int> slot;
    // "to" files the entry under a slot other than its verb's own; the verb word is still needed
    // after it.
    if (!args.empty() && SameIgnoringCase(args[0], "to")) {
        if (args.size() < 2) {
            Error(d.Line, "'to' needs the slot: a creature, anybody, everybody or a number");
            return std::nullopt;
        }
        auto v = Ref(d.Line, args[1], kCreatureKind);
        if (!v) return std::nullopt;
        // The slot later indexes FirstEntry and LastEntry. Numbers and fixed place names get
        // through Ref whatever the kind, so the value itself has to be checked.
        if (*v < 0 || *v >= kVerbSlots) {
            Error(d.Line, "the slot must lie between 0 and 399, not " + std::to_string(*v));
            return std::nullopt;
        }
        slot = *v;
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args.size() > 3) {
        Error(d.Line, "a command names its verb, and its noun and object words or ANY");
        return std::nullopt;
    }
    // A short command is padded: GET alone becomes GET ANY ANY. The padding is in capitals, so
    // EntryWord does not look it up as a declared name.
    args.resize(3, "ANY");
    args[0] = UpperCase(args[0]);
    int verbSlot = EntryVerbSlot(args[0]);
    if (verbSlot < 0) {
        Error(d.Line, "'" + args[0] + "' is not a verb name (ANY, GET, DUMMY_VERB1 ...)" +
                          NearestVerbName(args[0]));
        return std::nullopt;
    }
    CommandEntry e;
    // The entry stores the built-in name of the slot, even where the source wrote one of the
    // game's own words.
    e.VerbWord = BuiltInVerbNames()[static_cast<std::size_t>(verbSlot)].str();
    // Both words are read before either is tested, so mistakes in both are reported together.
    auto noun = EntryWord(d.Line, args[1]);
    auto object = EntryWord(d.Line, args[2]);
    if (!noun || !object) return std::nullopt;
    e.NounWord = *noun;
    e.ObjectWord = *object;
    p.Slot = slot.value_or(verbSlot);
    p.Line = d.Line;
    // The head must stay first in the list: ReadTokens puts the token words into the front entry,
    // and ReadRedirect adds its target behind it.
    p.Entries.push_back(e);
    return p;
}

// `Redirect [slot S] VERB NOUN OBJECT`: the target entry that follows.
bool SourceReader::ReadRedirect(const SourceLine& l, std::vector<std::string>& words,
                                std::size_t& i, PendingEntry& p) {
    std::vector<std::string> rest(words.begin() + static_cast<long>(i), words.end());
    // Redirect takes the rest of its line. Moving i to the end first also stops the loop in
    // ReadTokens when the target turns out to be faulty.
    i = words.size();
    if (rest.empty()) return true;  // the next entry is taken as it is
    std::optional<int> slot;
    if (SameIgnoringCase(rest[0], "slot")) {
        if (rest.size() < 2) {
            Error(l.Number, "Redirect slot needs a number or name");
            return false;
        }
        auto v = Ref(l.Number, rest[1], kCreatureKind);
        if (!v) return false;
        if (*v < 0 || *v >= kVerbSlots) {
            Error(l.Number, "the slot must lie between 0 and 399, not " + std::to_string(*v));
            return false;
        }
        slot = *v;
        rest.erase(rest.begin(), rest.begin() + 2);
    }
    if (rest.size() != 3) {
        Error(l.Number,
              "Redirect names the new verb, noun and object words (VERB, NOUN, "
              "OBJECT and NAME stand for the current ones)");
        return false;
    }
    rest[0] = UpperCase(rest[0]);
    // A game word is swapped for the built-in name of its slot; a verb name, or a word with no
    // slot, stays as it is.
    if (const int s = IsVerbName(rest[0]) ? -1 : EntryVerbSlot(rest[0]);
        s >= 0 && static_cast<std::size_t>(s) < BuiltInVerbNames().size())
        rest[0] = BuiltInVerbNames()[static_cast<std::size_t>(s)].str();
    // Without "slot" the verb word itself has to supply the slot.
    if (!slot) {
        int s = VerbSlotOf(rest[0]);
        if (s < 0) {
            Error(l.Number, "Redirect to '" + rest[0] + "' needs 'slot N' to say which verb slot");
            return false;
        }
        slot = s;
    }
    CommandEntry target;
    // The slot is stored on top of the base, so slot 12 becomes kRedirectBase + 12.
    target.TargetSlot = static_cast<std::int16_t>(kRedirectBase + *slot);
    // Already in capitals, so EntryWord does not look it up as a name but still checks its length.
    auto verb = EntryWord(l.Number, rest[0]);
    auto noun = EntryWord(l.Number, rest[1]);
    auto object = EntryWord(l.Number, rest[2]);
    if (!verb || !noun || !object) return false;
    target.VerbWord = *verb;
    target.NounWord = *noun;
    target.ObjectWord = *object;
    p.Entries.push_back(target);
    return true;
}

// Lays the tokens out as a flat row of words, each code followed by its parameters: a token with
// code 5 and parameters 7 and 9 fills three words, 5 7 9. A token may not be split from its
// parameters across lines, since each line is read on its own.
void SourceReader::ReadTokens(const Declaration& d, PendingEntry& p) {
    std::vector<std::int16_t> words;
    bool redirected = false;
    for (const SourceLine& l : d.Lines) {
        // The key is just the first part of the line, so it is joined to the rest before the
        // tokens are split.
        std::vector<std::string> items = SplitWords(l.Key + " " + l.Value);
        std::size_t i = 0;
        while (i < items.size()) {
            const std::string& name = items[i++];
            // Raw writes one word directly, without a token code or any check of its meaning.
            if (SameIgnoringCase(name, "Raw")) {
                if (i >= items.size()) {
                    Error(l.Number, "Raw needs the word's number");
                    break;
                }
                if (auto v = Ref(l.Number, items[i++])) words.push_back(*v);
                continue;
            }
            auto code = TokenCodeOf(name);
            if (!code) {
                Error(l.Number, NotATokenName(name));
                // Gives up on this line only; the next line is read as usual, so its mistakes are
                // reported too.
                break;
            }
            const int params = Tokens()[*code].Params;
            words.push_back(static_cast<std::int16_t>(*code));
            if (*code == kTokenRedirect) {
                if (redirected) Error(l.Number, "an entry can redirect only once");
                redirected = true;
                // The result can be ignored, since a failure has been reported and i stands at the
                // end of the line either way.
                ReadRedirect(l, items, i, p);
                continue;
            }
            for (int k = 0; k < params; ++k) {
                // i stays where it is, so a token word found in place of the parameter is read as
                // the next token.
                if (i >= items.size() || IsTokenWord(items[i])) {
                    Error(l.Number, name + " needs " + std::to_string(params) +
                                        (params == 1 ? " parameter" : " parameters"));
                    break;
                }
                const TokenParamKind kind = Tokens()[*code].Kinds[static_cast<std::size_t>(k)];
                if (auto v = TokenParameter(l.Number, *code, k, items[i])) {
                    words.push_back(*v);
                    // Names runs parallel to the words: with a code at 0 and the parameter lamp at
                    // 1 it becomes "", "lamp". The resize fills skipped places with empty names.
                    if (IsLabel(items[i])) {
                        p.Names.resize(words.size());
                        p.Names.back() = items[i];
                    }
                    CheckTokenParameter(l.Number, name, kind, *v, items[i]);
                }
                ++i;
            }
            CheckTokenRange(l.Number, name, *code, words);
            // Tested before the general case below, so a misspelt token is called that and not a
            // parameter too many.
            if (i < items.size() && !IsTokenWord(items[i]) && LooksLikeTokenName(items[i])) {
                Error(l.Number, NotATokenName(items[i]));
                break;
            }
            if (i < items.size() && !IsTokenWord(items[i])) {
                Error(l.Number, name + " takes " + std::to_string(params) +
                                    (params == 1 ? " parameter" : " parameters") + ", but '" +
                                    items[i] + "' follows");
                break;
            }
        }
    }
    if (words.size() > static_cast<std::size_t>(kTokenWords))
        Error(d.Line,
              "the entry needs " + std::to_string(words.size()) + " token words; at most 30 fit");
    // Pads a short row with zeros and cuts a long one, so the copy below always finds exactly
    // kTokenWords words.
    words.resize(kTokenWords, 0);
    std::copy_n(words.begin(), kTokenWords, p.Entries.front().Tokens.begin());
}

void SourceReader::BuildCommands() {
    std::vector<PendingEntry> pending;
    for (const Declaration& d : decls_) {
        if (d.What != Kind::Command) continue;
        auto p = ReadEntryHead(d);
        if (!p) continue;
        ReadTokens(d, *p);
        pending.push_back(std::move(*p));
    }
    // Brings the entries of a slot together, so one first and one last number can describe them;
    // being stable, it keeps their source order within the slot.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const PendingEntry& a, const PendingEntry& b) { return a.Slot < b.Slot; });
    GameData& g = game_;
    // Entries are numbered from 1, so 0 and -1 mark a slot that has none; the -1 is also what the
    // loop below tests for.
    g.FirstEntry.fill(0);
    g.LastEntry.fill(-1);
    for (const PendingEntry& p : pending) {
        for (const CommandEntry& e : p.Entries) {
            // The names belong to the head's token words. A redirect target gets an empty list, so
            // that entryNames_ stays in step with Entries.
            entryNames_.push_back(&e == &p.Entries.front() ? p.Names : std::vector<std::string>{});
            g.Entries.push_back(e);
            entryLines_.push_back(p.Line);
            // Taken after the push, so the first entry is number 1. A slot whose head and target
            // become entries 4 and 5 gets first 4 and last 5.
            const auto number = static_cast<std::int16_t>(g.Entries.size());
            if (g.LastEntry[p.Slot] < 0) g.FirstEntry[p.Slot] = number;
            g.LastEntry[p.Slot] = number;
        }
    }
    // Redirect targets count towards the limit as well.
    if (g.Entries.size() > static_cast<std::size_t>(kMaxCommandEntries))
        Error(decls_.back().Line, "the game has " + std::to_string(g.Entries.size()) +
                                      " command entries; at most 400 fit");
}
}  // namespace yarne::build
