// The command-script interpreter: picks the verb slot, scans its entries,
// runs the token list of each matching entry with its NOT and OR logic, and
// follows redirections to other slots.
#include "script/interpreter.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "parser/parser.h"
#include "script/token_handlers.h"
#include "state/parts.h"
#include "state/random.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

constexpr int kIllegalTokenParams = 1;  // codes 157..255
constexpr int kNoToken = -1;            // past the last token word
// Every redirection uses up a target entry, so a call that redirects more
// often than the table has entries is going round in a circle.
constexpr int kMaxRedirections = kMaxCommandEntries;

std::string Quoted(const Word& w) {
    std::string quoted = "\"";
    quoted += w.view();
    quoted += '"';
    return quoted;
}

// The state of one call: the words, the slot being scanned and its range.
struct Scan {
    GameParts& g;
    std::mt19937& Random;
    ScriptWords Words;
    bool Trace;
    std::int16_t Addressee;
    int Cur = 0;
    int Last = -1;
    int Redirections = 0;
    bool Ended = false;
    bool CommandDone = false;
};

int EntryCount(const GameParts& g) {
    int stored = static_cast<int>(g.Story.Commands.Entries.size()) - 1;
    return std::max(0, std::min<int>(g.Play.World.State.CommandEntryCount, stored));
}

bool SlotExists(int slot) {
    return slot >= 0 && slot < kVerbSlots;
}
int FirstEntryOf(const GameParts& g, int slot) {
    return SlotExists(slot) ? g.Story.Commands.VerbFirstEntry[slot] : 0;
}
int LastEntryOf(const GameParts& g, int slot) {
    return SlotExists(slot) ? g.Story.Commands.VerbLastEntry[slot] : -1;
}

// Points the scan at the entries of `slot`; false when the slot has none.
bool EnterSlot(Scan& s, int slot) {
    s.Last = LastEntryOf(s.g, slot);
    s.Cur = FirstEntryOf(s.g, slot) - 1;
    if (s.Last < 0) return false;
    s.Cur = std::max(0, std::min(s.Cur, static_cast<int>(s.g.Play.World.State.CommandEntryCount)));
    return true;
}

// Words are compared as whole fixed-width values.
const Word kAnyWord("ANY");

// The parameter words after a token: the token table's count, read for
// every token the scan carries out.
int ParamCount(int code) {
    return code >= 0 && code <= kLastTokenCode ? Tokens()[code].Params : kIllegalTokenParams;
}

// Conditions that read the game and change nothing (no question, no draw,
// no output): testing one of them ahead of its entry is unseen.
bool ReadsOnly(int code) {
    return code >= 0 && code < kConditionCount && ConditionTable()[code].ReadsOnly;
}

// Works out the first condition that decides the entry, as RunEntry reads
// its first token: an optional NOT, the code, its parameters, then anything
// but an OR.
void FindFirstTest(const CommandEntry& e, EntryKey& key) {
    const auto& tokens = e.Tokens;
    const bool negated = (tokens[0] & 0xFF) == kTokenNot;
    const int k = negated ? 2 : 1;
    const int code = tokens[k - 1] & 0xFF;
    if (!ReadsOnly(code)) return;
    const int n = ParamCount(code);
    if (k + n > kTokenWords) return;
    const int next = k + n + 1;
    if (next <= kTokenWords && (tokens[next - 1] & 0xFF) == kTokenOr) return;
    key.FirstTest = ConditionFor(code);
    key.FirstNegated = negated;
    key.FirstP1 = tokens[k];  // the words after the code, as RunEntry passes them
    key.FirstP2 = tokens[k + 1];
}

// Works out what a scan asks of every entry, once, as the entries are set.
void IndexEntries(CommandTable& t) {
    t.Keys.resize(t.Entries.size());
    for (std::size_t i = 0; i < t.Entries.size(); ++i) {
        const CommandEntry& e = t.Entries[i];
        EntryKey& key = t.Keys[i];
        key = {e.TargetSlot >= kRedirectBase, e.VerbWord == kAnyWord, e.NounWord == kAnyWord,
               e.ObjectWord == kAnyWord};
        key.MatchesAll = !key.Target && key.AnyVerb && key.AnyNoun && key.AnyObject;
        FindFirstTest(e, key);
    }
}

// False when the entry's first condition fails now, so that running it would
// change nothing; true when the entry has to be run to know.
bool MayDoSomething(Scan& s, const EntryKey& key) {
    if (key.FirstTest == nullptr || s.Trace) return true;
    TokenCall call{s.g, s.Random, s.Words, key.FirstP1, key.FirstP2, false, s.Addressee};
    return key.FirstTest(call) != key.FirstNegated;
}

bool Matches(const CommandEntry& e, const EntryKey& key, const ScriptWords& w) {
    if (key.MatchesAll) return true;
    return !key.Target && (key.AnyVerb || e.VerbWord == w.Verb) &&
           (key.AnyNoun || e.NounWord == w.Noun) && (key.AnyObject || e.ObjectWord == w.Object);
}

void TraceToken(GameParts& g, bool negated, int word, int n, int p1, int p2) {
    std::string line = negated ? "NOT " : "";
    line += "Token #" + Decimal(word) + " " + Decimal(n) + " parameters ";
    if (n >= 1) line += Decimal(p1) + " ";
    if (n >= 2) line += Decimal(p2) + " ";
    OutLn(g, line + " ");
}

// A redirection target word: VERB, NOUN, OBJECT and NAME stand for the
// current words and the addressee's name.
Word Substituted(const GameParts& g, const Word& target, const ScriptWords& w) {
    if (target == "VERB") return w.Verb;
    if (target == "NOUN") return w.Noun;
    if (target == "OBJECT") return w.Object;
    if (target == "NAME") return Word(TrimUpper(g.Play.Parsed.AddresseeName.view()));
    return target;
}

// Hands the command to the slot named by the entry after the current one.
void Redirect(Scan& s) {
    GameParts& g = s.g;
    ++s.Cur;
    if (s.Cur > EntryCount(g) || ++s.Redirections > kMaxRedirections) {
        s.Ended = true;  // no target after the last entry, or a circle
        return;
    }
    const CommandEntry& target = g.Story.Commands.Entries[s.Cur];
    int slot = target.TargetSlot - kRedirectBase;
    Word verb = Substituted(g, target.VerbWord, s.Words);
    Word noun = Substituted(g, target.NounWord, s.Words);
    Word object = Substituted(g, target.ObjectWord, s.Words);
    s.Words.Verb = verb;
    s.Words.Noun = noun;
    s.Words.Object = object;
    if (s.Trace) {
        OutLn(g, "Re-Directing to " + verb.str() + " " + noun.str() + " " + object.str());
        OutLn(g, "Verb# = " + Decimal(slot) + "  Start = " + Decimal(FirstEntryOf(g, slot)) +
                     "  End = " + Decimal(LastEntryOf(g, slot)));
    }
    if (!EnterSlot(s, slot)) s.Ended = true;
}

// Carries out one token; false when the code is neither condition nor action
// (the entry then goes on with ok as it was). Sets `flow` for actions.
bool CarryOut(Scan& s, int code, TokenCall& call, bool& ok, TokenFlow& flow) {
    if (ConditionHandler condition = ConditionFor(code)) {
        ok = condition(call);
        return true;
    }
    if (ActionHandler action = ActionFor(code)) {
        flow = action(call);
        ok = flow == TokenFlow::Continue;
        if (flow == TokenFlow::Redirect) Redirect(s);
        if (flow == TokenFlow::EndScan || flow == TokenFlow::EndCommand) s.Ended = true;
        if (flow == TokenFlow::EndCommand) s.CommandDone = true;
        return true;
    }
    return false;
}

// Runs the token list of entry `number`.
void RunEntry(Scan& s, int number) {
    GameParts& g = s.g;
    const auto& tokens = g.Story.Commands.Entries[number].Tokens;
    auto wordAt = [&](int k) -> std::int16_t {
        return k >= 1 && k <= kTokenWords ? tokens[k - 1] : 0;
    };
    auto codeAt = [&](int k) { return k <= kTokenWords ? (wordAt(k) & 0xFF) : kNoToken; };

    bool ok = true, inOr = false, orSoFar = false, group = true;
    int k = 1;
    while (ok && k <= kTokenWords) {
        bool negated = codeAt(k) == kTokenNot;
        if (negated && ++k > kTokenWords) return;
        int word = wordAt(k);
        int code = codeAt(k);
        int n = ParamCount(code);
        if (k + n > kTokenWords) return;  // its parameters would lie past the list

        TokenCall call{g, s.Random, s.Words, wordAt(k + 1), wordAt(k + 2), s.Trace, s.Addressee};
        if (s.Trace) TraceToken(g, negated, word, n, call.P1, call.P2);
        TokenFlow flow = TokenFlow::Continue;
        if (!CarryOut(s, code, call, ok, flow))
            OutLn(g, "ERROR: Illegal Token # " + Decimal(word) + " in CMD # " + Decimal(number));
        // A redirection ends the entry whatever NOT or OR say. A stopping
        // action only turns ok false, so a NOT before it lets the entry go on
        // (a scan it ended stays ended).
        if (flow == TokenFlow::Redirect) return;
        if (negated) ok = !ok;

        k += n + 1;
        int next = codeAt(k);
        if (inOr) {
            group = group && ok;
            ok = true;
            if (next > kTokenOr) {
                ok = orSoFar || group;
                inOr = false;
                orSoFar = false;
            }
        }
        if (next == kTokenOr) {
            if (s.Trace) OutLn(g, "OR");
            orSoFar = orSoFar || (inOr ? group : ok);
            inOr = true;
            ok = true;
            group = true;
            ++k;
        }
    }
}

int ChooseSlot(const GameParts& g, ScriptAddress to, const Word& verb) {
    return to.Slot != 0 ? to.Slot : std::max(0, VerbIndexOf(g, verb.view()));
}

}  // namespace

void ReplaceCommandEntries(CommandTable& table, std::vector<CommandEntry> entries) {
    table.Entries = std::move(entries);
    IndexEntries(table);
}

ScriptEnd RunCommandScripts(GameParts& g, std::mt19937& random, ScriptAddress to, Word& verb,
                            Word& noun, Word& object) {
    int slot = ChooseSlot(g, to, verb);
    Scan s{g, random, ScriptWords{verb, noun, object}, g.Play.World.State.Flags[kTraceFlag],
           to.Addressee};
    if (s.Trace) {
        OutLn(g,
              "For  Verb" + Quoted(verb) + "  Noun " + Quoted(noun) + "  Object " + Quoted(object));
        OutLn(g, "Verb#= " + Decimal(slot) + "  StartIndex= " + Decimal(FirstEntryOf(g, slot)) +
                     " EndIndex= " + Decimal(LastEntryOf(g, slot)));
    }
    if (!EnterSlot(s, slot)) return ScriptEnd::Unhandled;
    // The count can only change while an entry runs.
    int count = EntryCount(g);
    do {
        ++s.Cur;
        if (s.Cur > count) break;
        const CommandEntry& e = g.Story.Commands.Entries[s.Cur];
        const EntryKey& key = g.Story.Commands.Keys[s.Cur];
        if (Matches(e, key, s.Words) && MayDoSomething(s, key)) {
            if (s.Trace) {
                OutBlankLine(g);
                OutLn(g, "Considering CMD #" + Decimal(s.Cur) + " " + e.VerbWord.str() + " " +
                             e.NounWord.str() + " " + e.ObjectWord.str());
            }
            RunEntry(s, s.Cur);
            if (s.Ended) break;
            count = EntryCount(g);
        }
    } while (s.Cur < s.Last && s.Cur < kMaxCommandEntries);
    return s.CommandDone ? ScriptEnd::CommandDone : ScriptEnd::Unhandled;
}

}  // namespace yarne
