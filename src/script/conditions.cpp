// The condition tokens, codes 0..83. Conditions only read the world, apart
// from the yes/no questions and the random draws. A number that names nothing
// reads as location 0 or as false: no table is read outside its range.
#include <functional>
#include <utility>

#include "console/console.h"
#include "parser/parser.h"
#include "script/token_handlers.h"
#include "state/parts.h"
#include "state/random.h"
#include "verbs/score.h"
#include "world/queries.h"

namespace yarne {
namespace {

// Gives the handlers a read-only view of the saved state, so a condition that goes through it
// cannot change the game by accident.
const GameState& State(const TokenCall& c) {
    return c.G.Play.World.State;
}

// Where a thing effectively is; 0 for a number that names no thing.
int Where(const TokenCall& c, int n) {
    // The IsThing test comes first so that EffectiveLocation is only asked about numbers that name
    // a thing. Callers cannot tell a bad number from a thing that is nowhere: both come back as
    // kNowhere.
    return IsThing(c.G.Play.World, n) ? EffectiveLocation(c.G.Play.World, n) : kNowhere;
}

// Guards IsPresent in the same way as Where guards EffectiveLocation, but a bad number gives plain
// false here.
bool Present(const TokenCall& c, int n) {
    return IsThing(c.G.Play.World, n) && IsPresent(c.G.Play.World, n);
}
// The IsThing test is not redundant with the one in Where. Without it a bad number would read as
// kNowhere and would match if CurrentRoom ever held that value.
bool InRoom(const TokenCall& c, int n) {
    return IsThing(c.G.Play.World, n) && Where(c, n) == State(c).CurrentRoom;
}

// The number comes from the parsed command, not from c.Words. A redirection rewrites the words but
// leaves this number alone, so the subject conditions go on testing the noun the parser found.
int Subject(const TokenCall& c) {
    return c.G.Play.Parsed.NounNumber;
}

// A property of a noun; false when the number names no noun.
template <typename Test>
bool NounHas(const TokenCall& c, int n, Test test) {
    // The null test must come before the call, as the tests dereference the noun unchecked. A
    // property and its opposite are therefore both false for a number that names no noun:
    // IfThingOpen and IfThingClosed can fail together.
    const NounRecord* noun = NounAt(c.G.Play.World, n);
    return noun && test(*noun);
}

// The range test guards the index. For a bad flag number the result is false whichever value is
// asked for, so IfFlagOff is not the same as NOT IfFlagOn: the second comes true for a bad number.
bool FlagIs(const TokenCall& c, int n, bool value) {
    return IsFlagNumber(n) && State(c).Flags[n] == value;
}

// A counter or variable compared with a value; false out of range.
template <std::size_t N, typename Compare>
bool CompareEntry(const std::array<std::int16_t, N>& table, int n, Compare compare) {
    // Both bounds are tested before the table is indexed, and && stops at the first failure. The
    // entry is widened to int on its way into the comparison.
    return n >= 0 && n < static_cast<int>(N) && compare(table[n]);
}

// --- Place, carrying and weight ---
bool IfRoomEq(TokenCall& c) {
    // P1 is compared as a bare number and need not name an existing room. The same holds for the
    // two conditions that follow.
    return State(c).CurrentRoom == c.P1;
}
bool IfRoomGt(TokenCall& c) {
    return State(c).CurrentRoom > c.P1;
}
bool IfRoomLt(TokenCall& c) {
    return State(c).CurrentRoom < c.P1;
}
// Only reads the mark; testing it does not clear it, so several entries in one scan can ask.
bool IfArrivedUndescribed(TokenCall& c) {
    return c.G.Play.Script.ArrivedUndescribed;
}
bool IfFirstCommand(TokenCall& c) {
    return State(c).FirstCommand;
}
bool IfCarryingSome(TokenCall& c) {
    return State(c).CarriedCount > 0;
}
// Exact opposite of IfCarryingSome, since a whole number is either above 0 or below 1.
bool IfCarryingNone(TokenCall& c) {
    return State(c).CarriedCount < 1;
}
bool IfWearingSome(TokenCall& c) {
    return State(c).WornCount > 0;
}
// Looks for one carried noun worth at least P1 and stops at the first. Values are not added up:
// with P1 = 10, two carried nouns worth 4 and 7 give false. The stored Location is compared, not
// the effective one that Where returns.
bool IfCarryingValue(TokenCall& c) {
    for (int n = kFirstNoun; n <= LastNounNumber(c.G.Play.World); ++n) {
        // std::as_const picks the read-only form of NounAt. The pointer is used without a null
        // test, so the loop must stay within the noun numbers.
        const NounRecord* noun = NounAt(std::as_const(c.G.Play.World), n);
        if (noun->Location == kCarried && noun->Points >= c.P1) return true;
    }
    return false;
}
bool IfWearingNone(TokenCall& c) {
    return State(c).WornCount < 1;
}
// The weight is worked out afresh at each test, so an action earlier in the same entry that
// changes the load is already counted.
bool IfLoadEq(TokenCall& c) {
    return CarriedWeight(c.G.Play.World) == c.P1;
}
bool IfLoadGt(TokenCall& c) {
    return CarriedWeight(c.G.Play.World) > c.P1;
}
bool IfLoadLt(TokenCall& c) {
    return CarriedWeight(c.G.Play.World) < c.P1;
}

// --- A given thing ---
bool IfThingPresent(TokenCall& c) {
    return Present(c, c.P1);
}
bool IfThingWorn(TokenCall& c) {
    return Where(c, c.P1) == kWorn;
}
bool IfThingCarried(TokenCall& c) {
    return Where(c, c.P1) == kCarried;
}
// Also true for a number that names no thing, because Where reads it as kNowhere. IfThingSomewhere
// is the exact opposite, so it is false for such a number.
bool IfThingNowhere(TokenCall& c) {
    return Where(c, c.P1) == kNowhere;
}
bool IfThingSomewhere(TokenCall& c) {
    return Where(c, c.P1) != kNowhere;
}
bool IfThingInRoom(TokenCall& c) {
    return InRoom(c, c.P1);
}
// P1 is the thing and P2 the place. If P2 is kNowhere, a P1 that names no thing matches too.
bool IfThingAt(TokenCall& c) {
    return Where(c, c.P1) == c.P2;
}
// Two things that are both nowhere count as being in the same location, and so do two numbers that
// name nothing.
bool IfSameLocation(TokenCall& c) {
    return Where(c, c.P1) == Where(c, c.P2);
}

// --- A given noun's properties ---
bool IfThingOn(TokenCall& c) {
    return NounHas(c, c.P1, [](const NounRecord& n) { return n.IsOn; });
}
bool IfThingOff(TokenCall& c) {
    return NounHas(c, c.P1, [](const NounRecord& n) { return !n.IsOn; });
}
// Follows belongs to creatures, so the lookup goes through CreatureAt instead of NounHas; a number
// that names no creature gives false.
bool IfThingFollows(TokenCall& c) {
    const CreatureRecord* creature = CreatureAt(c.G.Play.World, c.P1);
    return creature && creature->Follows;
}
bool IfThingOpen(TokenCall& c) {
    return NounHas(c, c.P1, [](const NounRecord& n) { return n.IsOpen; });
}
bool IfThingClosed(TokenCall& c) {
    return NounHas(c, c.P1, [](const NounRecord& n) { return !n.IsOpen; });
}
bool IfThingLocked(TokenCall& c) {
    return NounHas(c, c.P1, [](const NounRecord& n) { return n.IsLocked; });
}
bool IfThingUnlocked(TokenCall& c) {
    return NounHas(c, c.P1, [](const NounRecord& n) { return !n.IsLocked; });
}
bool IfThingEdible(TokenCall& c) {
    return NounHas(c, c.P1, [](const NounRecord& n) { return n.Edible; });
}
bool IfThingDrinkable(TokenCall& c) {
    return NounHas(c, c.P1, [](const NounRecord& n) { return n.Drinkable; });
}
bool IfThingPoisonous(TokenCall& c) {
    return NounHas(c, c.P1, [](const NounRecord& n) { return n.Poisonous; });
}
bool IfThingMovable(TokenCall& c) {
    return NounHas(c, c.P1, [](const NounRecord& n) { return n.Movable; });
}

// --- The command's noun ---
bool IfSubjectPresent(TokenCall& c) {
    return Present(c, Subject(c));
}
bool IfSubjectWorn(TokenCall& c) {
    return Where(c, Subject(c)) == kWorn;
}
bool IfSubjectCarried(TokenCall& c) {
    return Where(c, Subject(c)) == kCarried;
}
// When the command has no valid noun number this is true, as in IfThingNowhere.
bool IfSubjectNowhere(TokenCall& c) {
    return Where(c, Subject(c)) == kNowhere;
}
bool IfSubjectSomewhere(TokenCall& c) {
    return Where(c, Subject(c)) != kNowhere;
}
bool IfSubjectInRoom(TokenCall& c) {
    return InRoom(c, Subject(c));
}
// The subject takes the place of the thing, so the location to compare moves up to P1, where
// IfThingAt has it in P2.
bool IfSubjectAt(TokenCall& c) {
    return Where(c, Subject(c)) == c.P1;
}

// Field and wanted value are template arguments, so the lambda captures nothing and one body
// serves every yes/no property. Wanted = false still needs a real noun: with none, NounHas returns
// false before the comparison.
template <bool NounRecord::*Field, bool Wanted>
bool SubjectFlag(TokenCall& c) {
    return NounHas(c, Subject(c), [](const NounRecord& n) { return n.*Field == Wanted; });
}
// The field is the left operand and P1 the right. With std::greater, a noun with Points 12 passes
// for P1 = 10, and one with Points 10 does not.
template <std::int16_t NounRecord::*Field, typename Compare>
bool SubjectNumber(TokenCall& c) {
    return NounHas(c, Subject(c), [&](const NounRecord& n) { return Compare{}(n.*Field, c.P1); });
}

bool IfSubjectOn(TokenCall& c) {
    return SubjectFlag<&NounRecord::IsOn, true>(c);
}
bool IfSubjectOff(TokenCall& c) {
    return SubjectFlag<&NounRecord::IsOn, false>(c);
}
bool IfSubjectOpen(TokenCall& c) {
    return SubjectFlag<&NounRecord::IsOpen, true>(c);
}
bool IfSubjectClosed(TokenCall& c) {
    return SubjectFlag<&NounRecord::IsOpen, false>(c);
}
bool IfSubjectLocked(TokenCall& c) {
    return SubjectFlag<&NounRecord::IsLocked, true>(c);
}
bool IfSubjectUnlocked(TokenCall& c) {
    return SubjectFlag<&NounRecord::IsLocked, false>(c);
}
bool IfSubjectEdible(TokenCall& c) {
    return SubjectFlag<&NounRecord::Edible, true>(c);
}
bool IfSubjectDrinkable(TokenCall& c) {
    return SubjectFlag<&NounRecord::Drinkable, true>(c);
}
bool IfSubjectPoisonous(TokenCall& c) {
    return SubjectFlag<&NounRecord::Poisonous, true>(c);
}
bool IfSubjectMovable(TokenCall& c) {
    return SubjectFlag<&NounRecord::Movable, true>(c);
}
bool IfSubjectPointsEq(TokenCall& c) {
    return SubjectNumber<&NounRecord::Points, std::equal_to<int>>(c);
}
bool IfSubjectPointsGt(TokenCall& c) {
    return SubjectNumber<&NounRecord::Points, std::greater<int>>(c);
}
bool IfSubjectPointsLt(TokenCall& c) {
    return SubjectNumber<&NounRecord::Points, std::less<int>>(c);
}
bool IfSubjectWeightEq(TokenCall& c) {
    return SubjectNumber<&NounRecord::Weight, std::equal_to<int>>(c);
}
bool IfSubjectWeightGt(TokenCall& c) {
    return SubjectNumber<&NounRecord::Weight, std::greater<int>>(c);
}
bool IfSubjectWeightLt(TokenCall& c) {
    return SubjectNumber<&NounRecord::Weight, std::less<int>>(c);
}

// --- Light, flags, score, numbers and time ---
bool IfLit(TokenCall& c) {
    return IsLit(c.G.Play.World);
}
// Asks only whether the room itself demands light, not whether there is light now; that is IfLit's
// question. Without a current room record the answer is false.
bool IfRoomDark(TokenCall& c) {
    const RoomRecord* room = CurrentRoomRecord(c.G.Play.World);
    return room && room->LightRequirement > 0;
}
bool IfFlagOn(TokenCall& c) {
    return FlagIs(c, c.P1, true);
}
bool IfFlagOff(TokenCall& c) {
    return FlagIs(c, c.P1, false);
}
bool IfScoreEq(TokenCall& c) {
    return TotalScore(c.G.Play.World) == c.P1;
}
bool IfScoreGt(TokenCall& c) {
    return TotalScore(c.G.Play.World) > c.P1;
}
bool IfScoreLt(TokenCall& c) {
    return TotalScore(c.G.Play.World) < c.P1;
}
bool IfNumberEq(TokenCall& c) {
    return c.G.Play.Script.TypedNumber == c.P1;
}
bool IfNumberGt(TokenCall& c) {
    return c.G.Play.Script.TypedNumber > c.P1;
}
bool IfNumberLt(TokenCall& c) {
    return c.G.Play.Script.TypedNumber < c.P1;
}
// This and IfAnswerWrong read one stored result and are exact opposites; neither puts a question
// to the player.
bool IfAnswerRight(TokenCall& c) {
    return c.G.Play.Script.AnswerCorrect;
}
bool IfAnswerWrong(TokenCall& c) {
    return !c.G.Play.Script.AnswerCorrect;
}
// P1 is a signed 16-bit word, so a script cannot name a turn above 32767 here.
bool IfTurnsEq(TokenCall& c) {
    return State(c).TurnCount == c.P1;
}
bool IfTurnsGt(TokenCall& c) {
    return State(c).TurnCount > c.P1;
}
bool IfTurnsLt(TokenCall& c) {
    return State(c).TurnCount < c.P1;
}
// P1 picks the counter and P2 is the value to compare with. For a counter number out of range
// this, IfCounterGt and IfCounterLt are all false, and a NOT before any of them then comes true.
bool IfCounterEq(TokenCall& c) {
    return CompareEntry(State(c).TurnCounters, c.P1, [&](int v) { return v == c.P2; });
}
bool IfCounterGt(TokenCall& c) {
    return CompareEntry(State(c).TurnCounters, c.P1, [&](int v) { return v > c.P2; });
}
bool IfCounterLt(TokenCall& c) {
    return CompareEntry(State(c).TurnCounters, c.P1, [&](int v) { return v < c.P2; });
}
bool IfVarEq(TokenCall& c) {
    return CompareEntry(State(c).ScriptVariables, c.P1, [&](int v) { return v == c.P2; });
}
bool IfVarGt(TokenCall& c) {
    return CompareEntry(State(c).ScriptVariables, c.P1, [&](int v) { return v > c.P2; });
}
bool IfVarLt(TokenCall& c) {
    return CompareEntry(State(c).ScriptVariables, c.P1, [&](int v) { return v < c.P2; });
}
// The outer call fetches variable P2, the inner one compares variable P1 with it, and an index out
// of range in either gives false. With P1 = 3 and P2 = 5, values 4 in variable 3 and 9 in variable
// 5 give true.
bool IfVarBelowVar(TokenCall& c) {
    const auto& vars = State(c).ScriptVariables;
    return CompareEntry(vars, c.P2, [&](int other) {
        return CompareEntry(vars, c.P1, [&](int v) { return v < other; });
    });
}
// The range 0..p2 is empty for a negative p2: nothing is drawn, false.
bool IfVarBelowRandom(TokenCall& c) {
    if (c.P2 < 0) return false;
    // The draw happens before P1 is checked, so even a bad variable number moves the random
    // sequence on. For P2 = 0 the draw can only be 0, and just a negative variable is below it.
    int drawn = RandomBetween(c.Random, 0, c.P2);
    return CompareEntry(State(c).ScriptVariables, c.P1, [&](int v) { return v < drawn; });
}

// --- The player and the command ---
bool AnyCreaturePresent(const TokenCall& c) {
    for (int n = kFirstCreature; n <= LastCreatureNumber(c.G.Play.World); ++n)
        if (IsPresent(c.G.Play.World, n)) return true;
    // Reached when no creature is present, or when the world has none and the loop never runs.
    return false;
}
// ANYONE and EVERYONE name no creature: they are there when some creature is.
bool IfAddresseePresent(TokenCall& c) {
    // The special values have to be sorted out before Present, which takes its argument as a thing
    // number. A command addressed to nobody passes, so entries with this condition also work for
    // plain commands.
    int addressee = c.Addressee;
    if (addressee == 0) return true;
    if (addressee == kAnyone || addressee == kEveryone) return AnyCreaturePresent(c);
    return Present(c, addressee);
}
// With no addressee this is true whatever P1 is. ANYONE and EVERYONE get no special treatment
// here: they match only a P1 equal to their own code.
bool IfAddresseeIs(TokenCall& c) {
    return c.Addressee == 0 || c.Addressee == c.P1;
}
// The draw runs from 0 to 99, so P1 = 30 passes for 30 of the 100 values. A P1 of 0 or less never
// passes and one of 100 or more always does, though a number is drawn each time.
bool IfPercent(TokenCall& c) {
    return RandomBelow(c.Random, 100) < c.P1;
}
// Each test puts the question again: an entry that uses both IfAnswerYes and IfAnswerNo asks the
// player twice. That is why both rows in the table are marked as not read-only.
bool IfAnswerYes(TokenCall& c) {
    return AskYesNo(c.G) == 'Y';
}
bool IfAnswerNo(TokenCall& c) {
    return AskYesNo(c.G) == 'N';
}
// Takes the verb from the parsed command, not from c.Words.
bool IfMovementVerb(TokenCall& c) {
    return IsMovementVerb(c.G, c.G.Play.Parsed.Verb.view());
}

// Every condition's handler, in the token table's order.
constexpr std::array<ConditionEntry, kConditionCount> kConditions{{
    {"IfRoomEq", IfRoomEq},
    {"IfRoomGt", IfRoomGt},
    {"IfRoomLt", IfRoomLt},
    {"IfArrivedUndescribed", IfArrivedUndescribed},
    {"IfFirstCommand", IfFirstCommand},
    {"IfCarryingSome", IfCarryingSome},
    {"IfCarryingNone", IfCarryingNone},
    {"IfWearingSome", IfWearingSome},
    {"IfCarryingValue", IfCarryingValue},
    {"IfWearingNone", IfWearingNone},
    {"IfLoadEq", IfLoadEq},
    {"IfLoadGt", IfLoadGt},
    {"IfLoadLt", IfLoadLt},
    {"IfThingPresent", IfThingPresent},
    {"IfThingWorn", IfThingWorn},
    {"IfThingCarried", IfThingCarried},
    {"IfThingNowhere", IfThingNowhere},
    {"IfThingSomewhere", IfThingSomewhere},
    {"IfThingInRoom", IfThingInRoom},
    {"IfThingAt", IfThingAt},
    {"IfSameLocation", IfSameLocation},
    {"IfThingOn", IfThingOn},
    {"IfThingOff", IfThingOff},
    {"IfThingFollows", IfThingFollows},
    {"IfThingOpen", IfThingOpen},
    {"IfThingClosed", IfThingClosed},
    {"IfThingLocked", IfThingLocked},
    {"IfThingUnlocked", IfThingUnlocked},
    {"IfThingEdible", IfThingEdible},
    {"IfThingDrinkable", IfThingDrinkable},
    {"IfThingPoisonous", IfThingPoisonous},
    {"IfThingMovable", IfThingMovable},
    {"IfSubjectPresent", IfSubjectPresent},
    {"IfSubjectWorn", IfSubjectWorn},
    {"IfSubjectCarried", IfSubjectCarried},
    {"IfSubjectNowhere", IfSubjectNowhere},
    {"IfSubjectSomewhere", IfSubjectSomewhere},
    {"IfSubjectInRoom", IfSubjectInRoom},
    {"IfSubjectAt", IfSubjectAt},
    {"IfSubjectOn", IfSubjectOn},
    {"IfSubjectOff", IfSubjectOff},
    {"IfSubjectOpen", IfSubjectOpen},
    {"IfSubjectClosed", IfSubjectClosed},
    {"IfSubjectLocked", IfSubjectLocked},
    {"IfSubjectUnlocked", IfSubjectUnlocked},
    {"IfSubjectEdible", IfSubjectEdible},
    {"IfSubjectDrinkable", IfSubjectDrinkable},
    {"IfSubjectPoisonous", IfSubjectPoisonous},
    {"IfSubjectMovable", IfSubjectMovable},
    {"IfSubjectPointsEq", IfSubjectPointsEq},
    {"IfSubjectPointsGt", IfSubjectPointsGt},
    {"IfSubjectPointsLt", IfSubjectPointsLt},
    {"IfSubjectWeightEq", IfSubjectWeightEq},
    {"IfSubjectWeightGt", IfSubjectWeightGt},
    {"IfSubjectWeightLt", IfSubjectWeightLt},
    {"IfLit", IfLit},
    {"IfRoomDark", IfRoomDark},
    {"IfFlagOn", IfFlagOn},
    {"IfFlagOff", IfFlagOff},
    {"IfScoreEq", IfScoreEq},
    {"IfScoreGt", IfScoreGt},
    {"IfScoreLt", IfScoreLt},
    {"IfNumberEq", IfNumberEq},
    {"IfNumberGt", IfNumberGt},
    {"IfNumberLt", IfNumberLt},
    {"IfAnswerRight", IfAnswerRight},
    {"IfAnswerWrong", IfAnswerWrong},
    {"IfTurnsEq", IfTurnsEq},
    {"IfTurnsGt", IfTurnsGt},
    {"IfTurnsLt", IfTurnsLt},
    {"IfCounterEq", IfCounterEq},
    {"IfCounterGt", IfCounterGt},
    {"IfCounterLt", IfCounterLt},
    {"IfVarEq", IfVarEq},
    {"IfVarGt", IfVarGt},
    {"IfVarLt", IfVarLt},
    {"IfVarBelowVar", IfVarBelowVar},
    {"IfVarBelowRandom", IfVarBelowRandom, false},
    {"IfAddresseePresent", IfAddresseePresent},
    {"IfAddresseeIs", IfAddresseeIs},
    {"IfPercent", IfPercent, false},
    {"IfAnswerYes", IfAnswerYes, false},
    {"IfAnswerNo", IfAnswerNo, false},
    {"IfMovementVerb", IfMovementVerb},
}};
// Stops the build when a row is missing, misplaced or misnamed. It cannot see a wrong handler
// beside a right name, nor a forgotten false on a row that asks or draws; the interpreter would
// then run such a condition ahead of its entry, and a second time inside it.
static_assert(FollowsTheTokenTable(kConditions, 0), "condition i must name token i");

}  // namespace

// The interpreter needs the whole rows, not just the handlers, to read ReadsOnly.
const std::array<ConditionEntry, kConditionCount>& ConditionTable() {
    return kConditions;
}

// NOT (84) and OR (85) lie past the last condition and give nullptr, as do the action codes. The
// interpreter relies on that to go on and look for an action.
ConditionHandler ConditionFor(int code) {
    if (code < 0 || code >= kConditionCount) return nullptr;
    return kConditions[code].Run;
}

}  // namespace yarne
