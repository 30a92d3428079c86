// The interpreter: slot choice, the scan, matching, the NOT and OR rules, the
// stopping actions, illegal codes, redirection and the trace.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "script_fixture.h"

namespace yarne {
namespace {

using namespace yarne::testing;

// Codes 57 and 139 each take one parameter word, so a condition or a raise fills two words of an
// entry; OR and NOT fill one.
constexpr int kIfFlagOn = 57;
constexpr int kRaiseFlag = 139;
constexpr int kOr = 85;
constexpr int kNot = 84;

// Conditions a..d test flags 1..4; action Mark(x) raises flag 100 + x.
int MarkFlag(int x) {
    // Adding 100 keeps the marks clear of flags 1 to 4, which the conditions test, and of flag 0,
    // which switches the trace on.
    return 100 + x;
}

// The marks raised by a run: flags 101..199 that are set.
std::set<int> Marks(const Game& g) {
    std::set<int> marks;
    for (int f = 101; f < 200; ++f)
        if (g.Play.World.State.Flags[f]) marks.insert(f - 100);
    return marks;
}

// One entry, with the flags it starts from and the marks it must leave. Tokens is laid out as the
// entry stores it, each code followed by its parameters, and must fit thirty words.
struct EvalCase {
    const char* Name;
    std::set<int> FlagsOn;        // among 1..4
    std::vector<int> Tokens;      // token words
    std::set<int> ExpectedMarks;  // actions that ran
};

// Shorthands for building token lists.
constexpr int a = 1, b = 2, c = 3, d = 4;
std::vector<int> If(int flag) {
    return {kIfFlagOn, flag};
}
std::vector<int> Mark(int x) {
    return {kRaiseFlag, MarkFlag(x)};
}
std::vector<int> Or() {
    return {kOr};
}
std::vector<int> Not() {
    return {kNot};
}
// Joins the pieces in argument order. They are taken by value, so the begin and end given to
// insert come from the same vector even when the argument is a temporary.
template <typename... Parts>
std::vector<int> List(Parts... parts) {
    std::vector<int> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}

class Evaluation : public ::testing::TestWithParam<EvalCase> {};

// Puts one entry that matches everything at index 1, behind the blank entry at index 0, and runs
// it from slot 0. Outcome must stay Unhandled because no case contains an action that finishes the
// command, and the output must stay empty because no code is illegal and the trace is off.
TEST_P(Evaluation, RunsTheActionsTheRulesAllow) {
    const EvalCase& tc = GetParam();
    ScriptWorld t;
    for (int f : tc.FlagsOn) t.g.Play.World.State.Flags[f] = true;
    // This check must stop the test, not only report, because the loop below writes into the
    // entry's thirty words by index.
    ASSERT_LE(tc.Tokens.size(), 30u);
    CommandEntry e;
    e.VerbWord = e.NounWord = e.ObjectWord = "ANY";
    for (std::size_t i = 0; i < tc.Tokens.size(); ++i)
        e.Tokens[i] = static_cast<std::int16_t>(tc.Tokens[i]);
    ReplaceCommandEntries(t.g.Story.Commands, {CommandEntry{}, e});
    // The entries are put in place without t.Add, so the test sets the count itself; the scan does
    // not go past it.
    t.g.Play.World.State.CommandEntryCount = 1;
    t.Slot(0, 1, 1);
    t.Run();
    EXPECT_EQ(Marks(t.g), tc.ExpectedMarks) << tc.Name;
    EXPECT_EQ(t.Outcome, ScriptEnd::Unhandled) << tc.Name;
    EXPECT_EQ(t.Output(), "") << tc.Name;
}

// Fifteen actions fill all thirty words.
std::vector<int> FifteenMarks() {
    // Each mark takes two words, so x = 15 fills words 29 and 30 and leaves no unused word to end
    // the entry.
    std::vector<int> out;
    for (int x = 1; x <= 15; ++x) out = List(out, Mark(x));
    return out;
}
// Fourteen actions, a true condition at word 29, and at word 30 an action
// whose parameter would be word 31.
std::vector<int> CutOffAtTheEnd() {
    std::vector<int> out;
    for (int x = 1; x <= 14; ++x) out = List(out, Mark(x));
    return List(out, std::vector<int>{9, kRaiseFlag});  // IfWearingNone, RaiseFlag
}

// A false condition ends the entry unless an OR stands directly after it; a later OR does not
// help, so with only b on, "a b OR c" stops at a. Once a condition directly before an OR has held,
// the ones up to the next action can no longer fail the entry. With a, c and d on, B fails but has
// an OR after it, then C and D hold and mark 1 is raised; without d it is not. An action closes
// the group, and conditions after it start a new one.
INSTANTIATE_TEST_SUITE_P(
    Rules, Evaluation,
    ::testing::Values(
        EvalCase{"and, all true", {a, b}, List(If(a), If(b), Mark(1)), {1}},
        EvalCase{"and, one false", {a}, List(If(a), If(b), Mark(1)), {}},
        EvalCase{"a false first condition runs nothing", {b}, List(If(a), Mark(1), Mark(2)), {}},
        EvalCase{"A false, B true OR C false", {b}, List(If(a), If(b), Or(), If(c), Mark(1)), {}},
        EvalCase{
            "A true, B true OR C false", {a, b}, List(If(a), If(b), Or(), If(c), Mark(1)), {1}},
        EvalCase{"A and (B or (C and D)): C and D",
                 {a, c, d},
                 List(If(a), If(b), Or(), If(c), If(d), Mark(1)),
                 {1}},
        EvalCase{"A and (B or (C and D)): C only",
                 {a, c},
                 List(If(a), If(b), Or(), If(c), If(d), Mark(1)),
                 {}},
        EvalCase{"A and (B or (C and D)): B only",
                 {a, b},
                 List(If(a), If(b), Or(), If(c), If(d), Mark(1)),
                 {1}},
        EvalCase{"A OR B with only B", {b}, List(If(a), Or(), If(b), Mark(1)), {1}},
        EvalCase{"A OR B with neither", {}, List(If(a), Or(), If(b), Mark(1)), {}},
        EvalCase{
            "A OR B OR C with only C", {c}, List(If(a), Or(), If(b), Or(), If(c), Mark(1)), {1}},
        EvalCase{"two OR groups, the second false",
                 {a},
                 List(If(a), Or(), If(b), Mark(1), If(c), Or(), If(d), Mark(2)),
                 {1}},
        EvalCase{"two OR groups, both true",
                 {b, d},
                 List(If(a), Or(), If(b), Mark(1), If(c), Or(), If(d), Mark(2)),
                 {1, 2}},
        EvalCase{"NOT of a true condition stops", {a}, List(Not(), If(a), Mark(1)), {}},
        EvalCase{"NOT of a false condition goes on", {}, List(Not(), If(a), Mark(1)), {1}},
        EvalCase{"NOT applies to one token only", {b}, List(Not(), If(a), If(b), Mark(1)), {1}},
        EvalCase{"NOT inside an OR group", {a}, List(If(b), Or(), Not(), If(c), Mark(1)), {1}},
        EvalCase{"condition, action, false condition, action",
                 {a},
                 List(If(a), Mark(1), If(b), Mark(2)),
                 {1}},
        EvalCase{"conditions after actions that hold",
                 {a, b},
                 List(If(a), Mark(1), If(b), Mark(2)),
                 {1, 2}},
        EvalCase{
            "NOT before an action ends the entry after it", {}, List(Not(), Mark(1), Mark(2)), {1}},
        EvalCase{
            "EntryStop ends the entry", {}, List(Mark(1), std::vector<int>{154}, Mark(2)), {1}},
        EvalCase{"NOT before EntryStop lets the entry go on",
                 {},
                 List(Mark(1), Not(), std::vector<int>{154}, Mark(2)),
                 {1, 2}},
        EvalCase{"NOT before ScanStop lets its entry go on",
                 {},
                 List(Not(), std::vector<int>{155}, Mark(1)),
                 {1}},
        EvalCase{"the list runs to its 30th word",
                 {},
                 FifteenMarks(),
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        EvalCase{"a token whose parameter lies past word 30 does not run",
                 {},
                 CutOffAtTheEnd(),
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        EvalCase{"an OR group that never meets an action", {a, b}, List(If(a), Or(), If(b)), {}},
        EvalCase{"a code's high byte is ignored",
                 {a},
                 List(std::vector<int>{0x0100 | kIfFlagOn, a, 0x7F00 | kRaiseFlag, MarkFlag(1)}),
                 {1}}),
    [](const ::testing::TestParamInfo<EvalCase>& info) {
        // gtest accepts only letters, digits and underscores in a parameter name, so "and, all
        // true" becomes "andalltrue". The names must still differ from each other after that.
        std::string name;
        for (const char* p = info.param.Name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// NOT as the last word has no token to turn round, so the entry just ends: fourteen marks from
// words 1 to 28, the line from word 29, and no error line for the NOT.
TEST(ScriptInterpreter, AThirtiethWordNotOrAnEmptyNotEndsTheEntry) {
    ScriptWorld t;
    std::vector<int> words;
    for (int x = 1; x <= 14; ++x) words = List(words, Mark(x));
    words.push_back(134);   // EmptyLine, word 29
    words.push_back(kNot);  // word 30: nothing after it
    CommandEntry e;
    e.VerbWord = e.NounWord = e.ObjectWord = "ANY";
    for (std::size_t i = 0; i < words.size(); ++i)
        e.Tokens[i] = static_cast<std::int16_t>(words[i]);
    ReplaceCommandEntries(t.g.Story.Commands, {CommandEntry{}, e});
    t.g.Play.World.State.CommandEntryCount = 1;
    t.Slot(0, 1, 1);
    t.Run();
    EXPECT_EQ(Marks(t.g).size(), 14u);
    EXPECT_EQ(t.Output(), "\n");
}

// --- Stopping actions across entries ---

struct StopCase {
    int Code;
    bool NextEntryRuns;
    // True when the run must report Unhandled, which leaves the command open for what comes after
    // the scripts.
    bool CommandUnhandledAfter;
    bool PlayerDeadAfter;
};

class Stopping : public ::testing::TestWithParam<StopCase> {};

// The action stands between two raises in the first entry. Mark 1 shows that the entry was
// reached, mark 2 must be absent for every code here, and mark 3 shows whether the scan went on to
// the second entry.
TEST_P(Stopping, EndsTheEntryAndPerhapsTheScan) {
    const StopCase& tc = GetParam();
    ScriptWorld t;
    int first = t.Add("ANY", "ANY", "ANY", {kRaiseFlag, 101, tc.Code, kRaiseFlag, 102});
    int second = t.Add("ANY", "ANY", "ANY", {kRaiseFlag, 103});
    t.Slot(0, first, second);
    t.Run();
    std::set<int> expected{1};
    if (tc.NextEntryRuns) expected.insert(3);
    EXPECT_EQ(Marks(t.g), expected);
    EXPECT_EQ(t.Outcome == ScriptEnd::Unhandled, tc.CommandUnhandledAfter);
    EXPECT_EQ(t.g.Play.World.State.PlayerDead, tc.PlayerDeadAfter);
}

// EntryStop gives up only its own entry and ScanStop the remaining ones as well, yet both leave
// the command unhandled. CommandDone and PlayerDies end the scan with another outcome, and only
// PlayerDies sets PlayerDead.
INSTANTIATE_TEST_SUITE_P(Actions, Stopping,
                         ::testing::Values(StopCase{154, true, true, false},    // EntryStop
                                           StopCase{155, false, true, false},   // ScanStop
                                           StopCase{156, false, false, false},  // CommandDone
                                           StopCase{98, false, false, true}),   // PlayerDies
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             return std::string(Tokens()[info.param.Code].Name);
                         });

// --- Illegal codes ---

TEST(ScriptInterpreter, IllegalCodesPrintTheirLineAndEvaluationGoesOn) {
    ScriptWorld t;
    t.Add("ANY", "ANY", "ANY", {kRaiseFlag, 199});  // entry 1 is for another slot
    // Read word by word: 85; 200 with 139 as its parameter; 139 with 101, which raises mark 1; 925
    // with 5; NOT with 85; 139 with 102. The last raise does not run because the negated illegal
    // code has failed the entry. 925 is 3 * 256 + 157, where only the low byte is the code.
    int e =
        t.Add("ANY", "ANY", "ANY",
              {kOr, 200, kRaiseFlag, kRaiseFlag, 101, 0x0300 | 157, 5, kNot, kOr, kRaiseFlag, 102});
    t.Slot(0, e, e);
    t.Run();
    // An OR in the place of a token takes no word; 200 takes one (the RaiseFlag
    // after it); 157 shows its whole word; NOT of an illegal code turns ok false.
    EXPECT_EQ(t.Output(),
              "ERROR: Illegal Token # 85 in CMD # 2\n"
              "ERROR: Illegal Token # 200 in CMD # 2\n"
              "ERROR: Illegal Token # 925 in CMD # 2\n"
              "ERROR: Illegal Token # 85 in CMD # 2\n");
    EXPECT_EQ(Marks(t.g), (std::set<int>{1}));
}

// --- Matching ---

TEST(ScriptInterpreter, EntriesMatchTheirWordsExactlyOrByAny) {
    ScriptWorld t;
    int get = t.SlotOf("GET");
    ASSERT_EQ(get, 33);
    int e1 = t.Add("GET", "ANY", "ANY", {kRaiseFlag, 101});
    t.Add("GET", "LAMP", "ANY", {kRaiseFlag, 102});
    t.Add("ANY", "ANY", "BOX", {kRaiseFlag, 103});
    // Words are compared by case and as a whole: neither get nor the LAMPS of the last entry
    // matches, so marks 4 and 6 never appear.
    t.Add("get", "ANY", "ANY", {kRaiseFlag, 104});
    t.Add("GET", "ANY", "ANY", {kRaiseFlag, 105}, 2033);  // a redirection target
    int e6 = t.Add("GET", "LAMPS", "ANY", {kRaiseFlag, 106});
    t.Slot(get, e1, e6);

    t.Run("GET", "LAMP", "ANY");
    EXPECT_EQ(Marks(t.g), (std::set<int>{1, 2}));
    // Flags outlive a run, so the marks are cleared before the next one; otherwise marks 1 and 2
    // would still be there.
    t.g.Play.World.State.Flags.fill(false);
    t.Run("GET", "BOX", "BOX");
    EXPECT_EQ(Marks(t.g), (std::set<int>{1, 3}));
    t.g.Play.World.State.Flags.fill(false);
    t.Run("GET", "ANY", "ANY");  // an input ANY matches only an entry ANY
    EXPECT_EQ(Marks(t.g), (std::set<int>{1}));
}

// Entries whose first condition fails are passed by without running them;
// what they would have seen is the game as the entries before them left it.
TEST(ScriptInterpreter, FirstConditionsSeeTheGameAsEarlierEntriesLeftIt) {
    constexpr int kIfRoomEq = 0, kIfTurnsGt = 68, kIfPercent = 80;
    ScriptWorld t;
    t.g.Play.World.State.CurrentRoom = 2;
    t.g.Play.World.State.Flags[a] = true;
    // In the first run flag 1 is on, so entry 1 raises flag 2, and entry 2 finds it on and marks
    // 1. Room 2 fails entry 3 and passes the negated entry 4; entry 5 is saved by its OR on flag
    // 1. A chance of 0 does not hold, so mark 6 stays away.
    int first = t.Add("ANY", "ANY", "ANY", List(If(a), std::vector<int>{kRaiseFlag, b}));
    t.Add("ANY", "ANY", "ANY", List(If(b), Mark(1)));  // raised just before
    t.Add("ANY", "ANY", "ANY", List(std::vector<int>{kIfRoomEq, 3}, Mark(2)));
    t.Add("ANY", "ANY", "ANY", List(Not(), std::vector<int>{kIfRoomEq, 3}, Mark(3)));
    t.Add("ANY", "ANY", "ANY", List(std::vector<int>{kIfRoomEq, 3}, Or(), If(a), Mark(4)));
    t.Add("ANY", "ANY", "ANY", List(std::vector<int>{kIfTurnsGt, 5}, Mark(5)));
    int last = t.Add("ANY", "ANY", "ANY", List(std::vector<int>{kIfPercent, 0}, Mark(6)));
    t.Slot(0, first, last);
    const auto drawsBefore = t.g.Random;
    t.Run();
    EXPECT_EQ(Marks(t.g), (std::set<int>{1, 3, 4}));
    EXPECT_NE(t.g.Random, drawsBefore);  // a failing chance is still drawn

    // In the second run all flags are off, so entries 1 and 2 fail. Room 3 now passes entries 3
    // and 5 and fails entry 4, and turn 6 is greater than 5, so entry 6 marks 5.
    t.g.Play.World.State.Flags.fill(false);
    t.g.Play.World.State.CurrentRoom = 3;
    t.g.Play.World.State.TurnCount = 6;
    t.Run();
    EXPECT_EQ(Marks(t.g), (std::set<int>{2, 4, 5}));
}

// Entries replaced by as many others are judged by their own first
// conditions, not by the keys of the ones they replaced.
TEST(ScriptInterpreter, ReplacedEntriesBringTheirOwnKeys) {
    ScriptWorld t;
    t.g.Play.World.State.Flags[a] = true;
    int only = t.Add("ANY", "ANY", "ANY", List(If(b), Mark(1)));
    t.Slot(0, only, only);
    // This run must come before the swap: whatever the interpreter keeps about an entry's first
    // condition then belongs to the old entry.
    t.Run();
    EXPECT_TRUE(Marks(t.g).empty());

    // Copying the old entry keeps its three ANY words, so only the tokens change. The fill clears
    // the old words before the new ones go in.
    CommandEntry replacement = t.g.Story.Commands.Entries[only];
    const std::vector<int> tokens = List(If(a), Mark(2));
    replacement.Tokens.fill(0);
    for (std::size_t i = 0; i < tokens.size(); ++i)
        replacement.Tokens[i] = static_cast<std::int16_t>(tokens[i]);
    ReplaceCommandEntries(t.g.Story.Commands, {CommandEntry{}, replacement});
    t.Run();
    EXPECT_EQ(Marks(t.g), (std::set<int>{2}));
}

// Both entries match any words, so the mark tells which slot was scanned. OPEN uses its own slot
// 15 and does not also run slot 0; a verb that is not in the list falls back to slot 0.
TEST(ScriptInterpreter, TheSlotIsTheVerbsPlaceOrZero) {
    ScriptWorld t;
    int any = t.Add("ANY", "ANY", "ANY", {kRaiseFlag, 101});
    int open = t.Add("ANY", "ANY", "ANY", {kRaiseFlag, 102});
    t.Slot(0, any, any);
    t.Slot(15, open, open);  // OPEN
    t.Run("OPEN", "DOOR", "ANY");
    EXPECT_EQ(Marks(t.g), (std::set<int>{2}));
    t.g.Play.World.State.Flags.fill(false);
    t.Run("FROBNICATE", "DOOR", "ANY");
    EXPECT_EQ(Marks(t.g), (std::set<int>{1}));
}

// RunFor takes a pair: the slot to scan and the addressee the conditions see. Keeping them apart
// lets the entries for anyone ask who was really spoken to, and Parsed.Addressee must still be 301
// afterwards.
TEST(ScriptInterpreter, AnAddresseeChoosesTheSlotAndTheConditionsSeeTheRealOne) {
    ScriptWorld t;
    int creature = t.Add("OPEN", "ANY", "ANY", {kRaiseFlag, 101});
    // IfAddresseeIs 301 holds inside slot 106 when the real addressee is 301.
    int anyone = t.Add("OPEN", "ANY", "ANY", {79, 301, kRaiseFlag, 102});
    t.Slot(301, creature, creature);
    t.Slot(kAnyone, anyone, anyone);

    t.g.Play.Parsed.Addressee = 301;
    t.RunFor({301, 301}, "OPEN", "DOOR", "ANY");
    EXPECT_EQ(Marks(t.g), (std::set<int>{1}));
    EXPECT_EQ(t.g.Play.Parsed.Addressee, 301);

    t.g.Play.World.State.Flags.fill(false);
    t.RunFor({kAnyone, 301}, "OPEN", "DOOR", "ANY");
    EXPECT_EQ(Marks(t.g), (std::set<int>{2}));
    EXPECT_EQ(t.g.Play.Parsed.Addressee, 301);

    // An addressee number outside the slot index runs nothing.
    t.g.Play.World.State.Flags.fill(false);
    t.RunFor({1000, 1000}, "OPEN", "DOOR", "ANY");
    EXPECT_TRUE(Marks(t.g).empty());
}

// --- The scan and its clamping ---

struct ScanCase {
    const char* Name;
    int First, Last;
    int StoredCount;      // CommandEntryCount (entries 1..3 are stored)
    std::set<int> Marks;  // entry k raises mark k
};

class Scanning : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scanning, TriesTheClampedRange) {
    const ScanCase& tc = GetParam();
    ScriptWorld t;
    for (int k = 1; k <= 3; ++k) t.Add("ANY", "ANY", "ANY", {kRaiseFlag, 100 + k});
    // Written after the entries are added, so that the case's own count is the one the run reads.
    t.g.Play.World.State.CommandEntryCount = static_cast<std::int16_t>(tc.StoredCount);
    t.Slot(0, tc.First, tc.Last);
    t.Run();
    EXPECT_EQ(Marks(t.g), tc.Marks) << tc.Name;
}

// A first entry below 1 becomes 1, so -7 to 2 tries 1 and 2; a last one past the table is cut, so
// 2 to 300 tries 2 and 3. The limit is the smaller of the count and the stored entries: 40 still
// gives three, 2 gives two. A last entry of -1 or a first one past the table tries nothing, but 3
// to 1 must still try entry 3.
INSTANTIATE_TEST_SUITE_P(
    Ranges, Scanning,
    ::testing::Values(ScanCase{"whole table", 1, 3, 3, {1, 2, 3}}, ScanCase{"middle", 2, 2, 3, {2}},
                      ScanCase{"no entries", 1, -1, 3, {}}, ScanCase{"first of 0", 0, 1, 3, {1}},
                      ScanCase{"negative first", -7, 2, 3, {1, 2}},
                      ScanCase{"last past the table", 2, 300, 3, {2, 3}},
                      ScanCase{"first past the table", 50, 60, 3, {}},
                      ScanCase{"first after last still tries one", 3, 1, 3, {3}},
                      ScanCase{"count larger than the stored table", 1, 300, 40, {1, 2, 3}},
                      ScanCase{"count smaller than the stored table", 1, 3, 2, {1, 2}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) {
        std::string name;
        for (const char* p = info.param.Name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// --- Redirection ---

TEST(ScriptInterpreter, ARedirectionRewritesTheWordsAndRestartsInTheNewSlot) {
    ScriptWorld t;
    int pull = t.SlotOf("PULL");
    int push = t.SlotOf("PUSH");
    ASSERT_EQ(push, 36);
    int e1 = t.Add("PULL", "ROPE", "ANY", {kRaiseFlag, 101, 113, kRaiseFlag, 102});
    // Redirect takes its target from the entry directly after its own. Here 2000 + 36 gives the
    // slot to go to, PUSH is the new verb as written, and NOUN stands for the noun typed, ROPE.
    t.Add("PUSH", "NOUN", "ANY", {}, 2000 + push);
    int e3 = t.Add("PULL", "ANY", "ANY", {kRaiseFlag, 103});  // rest of the old slot
    int e4 = t.Add("PUSH", "ROPE", "ANY", {kRaiseFlag, 104});
    int e5 = t.Add("PULL", "ROPE", "ANY", {kRaiseFlag, 105});  // old words: no match
    t.Slot(pull, e1, e3);
    t.Slot(push, e4, e5);
    t.g.Play.Parsed.NounNumber = 205;
    // The path is mark 1, the redirect before mark 2, then entry 4, which matches PUSH ROPE. The
    // scan never comes back to entry 3 of the old slot, and the noun's number survives because the
    // noun is the same.
    t.Run("PULL", "ROPE", "ANY");
    EXPECT_EQ(Marks(t.g), (std::set<int>{1, 4}));
    EXPECT_EQ(t.V, "PUSH");
    EXPECT_EQ(t.N, "ROPE");
    EXPECT_EQ(t.O, "ANY");
    EXPECT_EQ(t.g.Play.Parsed.NounNumber, 205);
    EXPECT_EQ(t.Outcome, ScriptEnd::Unhandled);
}

// The new words are all worked out from the old ones: if the verb were stored first, the noun
// would read STORY back in place of TELL. NAME gives the addressee's name trimmed and in capitals,
// so " Guard " becomes GUARD.
TEST(ScriptInterpreter, RedirectionSubstitutesTheWordsAsTheyWereBefore) {
    ScriptWorld t;
    int e1 = t.Add("ANY", "ANY", "ANY", {113});
    t.Add("NOUN", "VERB", "NAME", {}, 2000 + 5);
    t.Slot(t.SlotOf("TELL"), e1, e1);
    t.g.Play.Parsed.AddresseeName = " Guard ";
    t.Run("TELL", "STORY", "ANY");
    EXPECT_EQ(t.V, "STORY");
    EXPECT_EQ(t.N, "TELL");
    EXPECT_EQ(t.O, "GUARD");
}

// The target keeps all three words and leads back to slot 33, so entry 1 would redirect to itself
// for ever. The limit ends this without a message, and variable 1 counts how often entry 1
// started.
TEST(ScriptInterpreter, ARedirectionCircleEnds) {
    ScriptWorld t;
    int e1 = t.Add("ANY", "ANY", "ANY", {145, 1, 1, 113});  // AddToVar 1 1, Redirect
    t.Add("VERB", "NOUN", "OBJECT", {}, 2000 + 33);         // back to GET's slot
    t.Slot(t.SlotOf("GET"), e1, e1);
    t.Run("GET", "LAMP", "ANY");
    EXPECT_EQ(t.V, "GET");
    EXPECT_EQ(t.g.Play.World.State.ScriptVariables[1], 401);  // the first run and 400 redirections
    EXPECT_EQ(t.Output(), "");
}

TEST(ScriptInterpreter, RedirectionEdges) {
    {  // the redirect is in the last entry of the table: nothing more happens
        ScriptWorld t;
        // No entry follows this one to serve as a target. The words stay as typed, and the raise
        // after the redirect is dropped too.
        int e = t.Add("ANY", "ANY", "ANY", {113, kRaiseFlag, 101});
        t.Slot(t.SlotOf("GET"), e, e);
        t.Run("GET", "LAMP", "ANY");
        EXPECT_EQ(t.V, "GET");
        EXPECT_EQ(t.N, "LAMP");
        EXPECT_TRUE(Marks(t.g).empty());
        EXPECT_EQ(t.Output(), "");
    }
    {  // a target slot without entries or outside the index: rewritten, then done
        // 41 is DROP's slot, which has no entries here; 500 and -3 lie outside the index. The
        // words change all the same, and entry 3 of the old slot is not tried.
        for (int slot : {41, 500, -3}) {
            ScriptWorld t;
            int e1 = t.Add("ANY", "ANY", "ANY", {113});
            t.Add("DROP", "NOUN", "OBJECT", {}, 2000 + slot);
            int e3 = t.Add("ANY", "ANY", "ANY", {kRaiseFlag, 101});
            t.Slot(t.SlotOf("GET"), e1, e3);
            t.Run("GET", "LAMP", "BOX");
            EXPECT_EQ(t.V, "DROP") << slot;
            EXPECT_EQ(t.N, "LAMP") << slot;
            EXPECT_EQ(t.O, "BOX") << slot;
            EXPECT_TRUE(Marks(t.g).empty()) << slot;
        }
    }
}

// --- The trace ---

TEST(ScriptInterpreter, TheTraceWritesEveryStepWordForWord) {
    ScriptWorld t;
    Place(t.g, 200, 2);
    // Flag 9 is off, so NOT lets it pass, and flag 0 is on because the trace needs it. 138 joins
    // rooms 2 and 3 both ways, 134 writes the empty line, and 113 uses entry 2: 2041 leads to slot
    // 41, which is empty and so shows Start 0 and End -1.
    int e1 = t.Add("GET", "LAMP", "ANY",
                   {kNot, kIfFlagOn, 9, kIfFlagOn, 0, kOr, 19, 200, 2, 138, 1, 3, 134, 113});
    t.Add("DROP", "NOUN", "OBJECT", {}, 2041);
    t.Slot(33, e1, e1);
    t.g.Play.World.State.Flags[0] = true;
    t.Run("GET", "LAMP", "ANY");
    EXPECT_EQ(t.Output(),
              "For  Verb\"GET\"  Noun \"LAMP\"  Object \"ANY\"\n"
              "Verb#= 33  StartIndex= 1 EndIndex= 1\n"
              "\n"
              "Considering CMD #1 GET LAMP ANY\n"
              "NOT Token #57 1 parameters 9  \n"
              "Token #57 1 parameters 0  \n"
              "OR\n"
              "Token #19 2 parameters 200 2  \n"
              "Token #138 2 parameters 1 3  \n"
              "Direction   = 0\n"
              "Opposite    = 1\n"
              "Target Room = 3\n"
              "Linked Room = 0\n"
              "Token #134 0 parameters  \n"
              "\n"
              "Token #113 0 parameters  \n"
              "Re-Directing to DROP LAMP ANY\n"
              "Verb# = 41  Start = 0  End = -1\n");
    EXPECT_EQ(t.g.Play.World.Rooms[2].Exits[kExitNorth], 3);
    EXPECT_EQ(t.g.Play.World.Rooms[3].Exits[kExitSouth], 2);
    EXPECT_EQ(t.g.Console.LinesOutput, 1);  // only the empty line counts
}

// The first run raises flag 0 and stays silent, the second is traced, the third lowers the flag
// but is traced to its end, and the fourth shows only its own empty line.
TEST(ScriptInterpreter, TheTraceSwitchIsReadAtTheStartOfTheCall) {
    ScriptWorld t;
    int e = t.Add("ANY", "ANY", "ANY", {kRaiseFlag, 0});
    t.Slot(0, e, e);
    t.Run();
    EXPECT_EQ(t.Output(), "");
    // WAIT's slot 27 has no entries, so the trace shows just its two opening lines.
    t.Run("WAIT", "ANY", "ANY");
    EXPECT_EQ(t.Output(),
              "For  Verb\"WAIT\"  Noun \"ANY\"  Object \"ANY\"\n"
              "Verb#= 27  StartIndex= 0 EndIndex= -1\n");
    t.ClearOutput();
    // The words after 134 are zeros. IfRoomEq 0 fails there and ends the entry, so the trace shows
    // one extra token and not one for each unused word.
    int off = t.Add("ANY", "ANY", "ANY", {140, 0, 134});  // LowerFlag 0 mid-scan
    t.Slot(0, off, off);
    t.Run();
    EXPECT_EQ(t.Output(),
              "For  Verb\"ANY\"  Noun \"ANY\"  Object \"ANY\"\n"
              "Verb#= 0  StartIndex= 2 EndIndex= 2\n"
              "\n"
              "Considering CMD #2 ANY ANY ANY\n"
              "Token #140 1 parameters 0  \n"
              "Token #134 0 parameters  \n"
              "\n"
              "Token #0 1 parameters 0  \n");  // the unused words read as IfRoomEq 0
    t.ClearOutput();
    t.Run();
    EXPECT_EQ(t.Output(), "\n");
}

}  // namespace
}  // namespace yarne
