// Every condition token, grouped as the author's reference groups them, with
// the edge cases: containers, missing nouns, numbers out of range.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "script_fixture.h"

namespace yarne {
namespace {

using namespace yarne::testing;

// Runs command-script conditions against small hand-built worlds and checks whether each one
// holds. A table row pairs a setup function with a token list and the expected answer; the single
// parameterized test builds a fresh ScriptWorld, applies the setup, then calls Holds, which files
// the tokens as a one-entry command table, runs the interpreter once and reports whether flag 255
// was raised behind them. The setup has to come first because Holds runs the script at once. The
// suites share the test and differ in their rows and setups, while the plain tests at the end
// cover what one row can't: random draws, typed answers and where the verb is read from.
struct CondCase {
    // Printed when the expectation fails, and also the source of the test's name, where CaseName
    // keeps just its letters and digits.
    std::string Label;
    // Kept as a function because the rows are built before the tests run: it is called later, on
    // the Game of that test's own world.
    std::function<void(Game&)> Setup;
    std::vector<int> Tokens;  // the first word is a token name's code
    bool Expected;
};

// A condition by name with its parameter words.
std::vector<int> C(std::string_view name, std::vector<int> params = {}) {
    // Braces with one int give a one-element vector holding the token code; parentheses would give
    // a vector of that many zeros. T records a test failure for an unknown name and hands back 0,
    // so a misspelt token is reported by name.
    std::vector<int> words{T(name)};
    words.insert(words.end(), params.begin(), params.end());
    return words;
}

// For rows that the fresh world decides by itself: the player stands in room 2, carries and wears
// nothing, and has addressed nobody.
void Nothing(Game&) {}

// Has no state of its own. The world is a local of the test body, and the class just gives the
// suites below one name to attach their rows to.
class Conditions : public ::testing::TestWithParam<CondCase> {};

// IfRoomEq {2} shows the path: Nothing leaves the world alone, Holds runs "IfRoomEq 2" followed by
// the flag-raising action, the player is in room 2, so flag 255 goes up and true matches Expected.
// With {0} the condition fails, the action isn't reached and the flag stays down.
TEST_P(Conditions, Hold) {
    const CondCase& tc = GetParam();
    // A new world for each row, so flags, places and counters set for one can't leak into the
    // next. It is given no typed keys, so rows that ask the player a question don't belong in
    // these tables.
    ScriptWorld t;
    tc.Setup(t.g);
    EXPECT_EQ(t.Holds(tc.Tokens), tc.Expected) << tc.Label;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and wants each one
// unique within its suite. The second row of PlaceAndCarrying, "IfRoomEq 0", becomes IfRoomEq0_1.
std::string CaseName(const ::testing::TestParamInfo<CondCase>& info) {
    std::string name;
    // The cast to unsigned char matters because isalnum is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char ch : info.param.Label)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    // The index keeps names apart when their labels shrink to the same letters: "IfFlagOff -1"
    // loses its sign and space and would otherwise read the same as a label "IfFlagOff 1".
    return name + "_" + std::to_string(info.index);
}

// Noun 200 is a bag the player carries; noun 201 (10 points) is in it.
void CoinInCarriedBag(Game& g) {
    // Open on purpose: IfCarryingValue {10} still has to fail, which shows that the value counts
    // things held directly and that a closed lid isn't the reason for leaving the coin out.
    Noun(g, 200).IsOpen = true;
    Place(g, 200, kCarried);
    Noun(g, 201).Points = 10;
    // A place that is itself a noun number means "inside that noun", so 201 is in 200 here.
    Place(g, 201, 200);
}
void CoinCarried(Game& g) {
    // Worth exactly 10, so IfCarryingValue {10} holds and {11} doesn't: the test is "at least",
    // not "more than".
    Noun(g, 201).Points = 10;
    Place(g, 201, kCarried);
}
// Box 200 carried with lamp 201 in it; weights 3 and 4; glove 202 worn.
void Load(Game& g, bool open) {
    // The load comes to 3 + 4 = 7 whether the box is open or closed. Rows with the open box pin it
    // from both sides, over 6, not over 7 and under 8; the closed one checks equality with 7.
    Noun(g, 200).Weight = 3;
    Noun(g, 200).IsOpen = open;
    Place(g, 200, kCarried);
    Noun(g, 201).Weight = 4;
    Place(g, 201, 200);
    // Heavy enough to show at once if worn things were counted: the load would be 57, and both
    // IfLoadEq {7} and IfLoadLt {8} would fail.
    Noun(g, 202).Weight = 50;
    Place(g, 202, kWorn);
}

// The Gt and Lt conditions are strict, hence the rows at the equal value. Room 0 is no wildcard
// for the current room: IfRoomEq {0} is false while the player is in room 2.
INSTANTIATE_TEST_SUITE_P(
    PlaceAndCarrying, Conditions,
    ::testing::Values(
        CondCase{"IfRoomEq here", Nothing, C("IfRoomEq", {2}), true},
        CondCase{"IfRoomEq 0", Nothing, C("IfRoomEq", {0}), false},
        CondCase{"IfRoomGt", Nothing, C("IfRoomGt", {1}), true},
        CondCase{"IfRoomGt equal", Nothing, C("IfRoomGt", {2}), false},
        CondCase{"IfRoomLt", Nothing, C("IfRoomLt", {3}), true},
        CondCase{"IfRoomLt equal", Nothing, C("IfRoomLt", {2}), false},
        CondCase{"IfArrivedUndescribed set",
                 [](Game& g) { g.Play.Script.ArrivedUndescribed = true; },
                 C("IfArrivedUndescribed"), true},
        CondCase{"IfArrivedUndescribed clear", Nothing, C("IfArrivedUndescribed"), false},
        CondCase{"IfFirstCommand set", [](Game& g) { g.Play.World.State.FirstCommand = true; },
                 C("IfFirstCommand"), true},
        CondCase{"IfFirstCommand clear", Nothing, C("IfFirstCommand"), false},
        CondCase{"IfCarryingSome", CoinCarried, C("IfCarryingSome"), true},
        CondCase{"IfCarryingSome empty-handed", Nothing, C("IfCarryingSome"), false},
        CondCase{"IfCarryingNone", Nothing, C("IfCarryingNone"), true},
        CondCase{"IfCarryingNone carrying", CoinCarried, C("IfCarryingNone"), false},
        CondCase{"IfWearingSome", [](Game& g) { Place(g, 202, kWorn); }, C("IfWearingSome"), true},
        CondCase{"IfWearingNone wearing", [](Game& g) { Place(g, 202, kWorn); }, C("IfWearingNone"),
                 false},
        CondCase{"IfWearingNone", Nothing, C("IfWearingNone"), true},
        CondCase{"IfCarryingValue held directly", CoinCarried, C("IfCarryingValue", {10}), true},
        CondCase{"IfCarryingValue in a carried bag", CoinInCarriedBag, C("IfCarryingValue", {10}),
                 false},
        CondCase{"IfCarryingValue too little", CoinCarried, C("IfCarryingValue", {11}), false},
        CondCase{"IfLoadEq counts a closed box's contents, not worn things",
                 [](Game& g) { Load(g, false); }, C("IfLoadEq", {7}), true},
        CondCase{"IfLoadGt", [](Game& g) { Load(g, true); }, C("IfLoadGt", {6}), true},
        CondCase{"IfLoadGt equal", [](Game& g) { Load(g, true); }, C("IfLoadGt", {7}), false},
        CondCase{"IfLoadLt", [](Game& g) { Load(g, true); }, C("IfLoadLt", {8}), true}),
    CaseName);

// Noun 200 is an open box the player carries, lamp 201 inside it; key 202 is
// in room 3 with creature 300; glove 203 is worn; 204 is nowhere.
void Things(Game& g) {
    Noun(g, 200).IsOpen = true;
    Place(g, 200, kCarried);
    Place(g, 201, 200);
    Place(g, 202, 3);
    // Same room as key 202, so that IfSameLocation is tried across a noun and a creature.
    Place(g, 300, 3);
    Place(g, 203, kWorn);
    // The one noun lying loose in the player's own room, which IfThingInRoom needs: the carried
    // box 200 is with the player but doesn't count as being in the room.
    Place(g, 205, 2);
}
void ThingsBoxClosed(Game& g) {
    // Must run before the box is closed, since Things opens it again.
    Things(g);
    // The lid changes what counts as carried, not where the lamp is: IfThingCarried {201} turns
    // false, but IfThingAt {201, 200} still holds.
    Noun(g, 200).IsOpen = false;
}

// Place 1 in IfThingAt {201, 1} stands for carried, and the lamp matches it through the open box
// although its own place is 200. Numbers with no thing behind them fail IfThingPresent, as 250 and
// room number 2 do, yet 999 passes IfThingNowhere.
INSTANTIATE_TEST_SUITE_P(
    AGivenThing, Conditions,
    ::testing::Values(
        CondCase{"IfThingCarried through an open box", Things, C("IfThingCarried", {201}), true},
        CondCase{"IfThingCarried in a closed box", ThingsBoxClosed, C("IfThingCarried", {201}),
                 false},
        CondCase{"IfThingAt the closed box", ThingsBoxClosed, C("IfThingAt", {201, 200}), true},
        CondCase{"IfThingAt carried", Things, C("IfThingAt", {201, 1}), true},
        CondCase{"IfThingPresent carried", Things, C("IfThingPresent", {201}), true},
        CondCase{"IfThingPresent worn", Things, C("IfThingPresent", {203}), true},
        CondCase{"IfThingPresent in the room", Things, C("IfThingPresent", {205}), true},
        CondCase{"IfThingPresent elsewhere", Things, C("IfThingPresent", {202}), false},
        CondCase{"IfThingPresent no such thing", Things, C("IfThingPresent", {250}), false},
        CondCase{"IfThingPresent a room number", Things, C("IfThingPresent", {2}), false},
        CondCase{"IfThingWorn", Things, C("IfThingWorn", {203}), true},
        CondCase{"IfThingWorn carried", Things, C("IfThingWorn", {200}), false},
        CondCase{"IfThingNowhere", Things, C("IfThingNowhere", {204}), true},
        CondCase{"IfThingNowhere placed", Things, C("IfThingNowhere", {202}), false},
        CondCase{"IfThingNowhere no such thing reads as nowhere", Things,
                 C("IfThingNowhere", {999}), true},
        CondCase{"IfThingSomewhere", Things, C("IfThingSomewhere", {202}), true},
        CondCase{"IfThingSomewhere nowhere", Things, C("IfThingSomewhere", {204}), false},
        CondCase{"IfThingInRoom", Things, C("IfThingInRoom", {205}), true},
        CondCase{"IfThingInRoom carried", Things, C("IfThingInRoom", {200}), false},
        CondCase{"IfSameLocation noun and creature", Things, C("IfSameLocation", {202, 300}), true},
        CondCase{"IfSameLocation different", Things, C("IfSameLocation", {202, 205}), false}),
    CaseName);

void Properties(Game& g) {
    // A reference, so the flags set through it land in the game's own noun record.
    NounRecord& n = Noun(g, 200);
    // Noun 201 and creature 301 are left untouched and serve as the counterexamples with nothing
    // set.
    n.IsOn = n.IsOpen = n.IsLocked = n.Edible = n.Drinkable = n.Poisonous = n.Movable = true;
    Creature(g, 300).Follows = true;
}

// Opposite conditions aren't plain negations of each other. Creature 300 fails both IfThingOn and
// IfThingOff, and the nonexistent noun 260 fails IfThingClosed, so writing one as "not the other"
// would break these rows.
INSTANTIATE_TEST_SUITE_P(
    AGivenNounsProperties, Conditions,
    ::testing::Values(
        CondCase{"IfThingOn", Properties, C("IfThingOn", {200}), true},
        CondCase{"IfThingOn off", Properties, C("IfThingOn", {201}), false},
        CondCase{"IfThingOff", Properties, C("IfThingOff", {201}), true},
        CondCase{"IfThingOff on", Properties, C("IfThingOff", {200}), false},
        CondCase{"IfThingOn a creature", Properties, C("IfThingOn", {300}), false},
        CondCase{"IfThingOff a creature", Properties, C("IfThingOff", {300}), false},
        CondCase{"IfThingFollows", Properties, C("IfThingFollows", {300}), true},
        CondCase{"IfThingFollows not", Properties, C("IfThingFollows", {301}), false},
        CondCase{"IfThingFollows a noun", Properties, C("IfThingFollows", {200}), false},
        CondCase{"IfThingOpen", Properties, C("IfThingOpen", {200}), true},
        CondCase{"IfThingClosed", Properties, C("IfThingClosed", {201}), true},
        CondCase{"IfThingClosed open", Properties, C("IfThingClosed", {200}), false},
        CondCase{"IfThingClosed no such noun", Properties, C("IfThingClosed", {260}), false},
        CondCase{"IfThingLocked", Properties, C("IfThingLocked", {200}), true},
        CondCase{"IfThingUnlocked", Properties, C("IfThingUnlocked", {201}), true},
        CondCase{"IfThingUnlocked locked", Properties, C("IfThingUnlocked", {200}), false},
        CondCase{"IfThingEdible", Properties, C("IfThingEdible", {200}), true},
        CondCase{"IfThingEdible not", Properties, C("IfThingEdible", {201}), false},
        CondCase{"IfThingDrinkable", Properties, C("IfThingDrinkable", {200}), true},
        CondCase{"IfThingPoisonous", Properties, C("IfThingPoisonous", {200}), true},
        CondCase{"IfThingMovable", Properties, C("IfThingMovable", {200}), true},
        CondCase{"IfThingMovable not", Properties, C("IfThingMovable", {201}), false}),
    CaseName);

// The command's noun is 200 with the given place and properties.
std::function<void(Game&)> Subject(int where, std::function<void(NounRecord&)> with = {}) {
    // Captures by value because the returned function is stored in a row and called long after
    // Subject's arguments are gone.
    return [where, with](Game& g) {
        Place(g, 200, where);
        // With no second argument the function is empty and tests false; calling it would throw
        // std::bad_function_call. Noun 200 then keeps its default properties, which the Off,
        // Closed and Unlocked rows rely on.
        if (with) with(Noun(g, 200));
        // Set directly, without going through the parser, so these rows depend on the interpreter
        // alone.
        g.Play.Parsed.NounNumber = 200;
    };
}
void NoSubject(Game& g) {
    // Noun number 0 is how a command without a noun looks to the conditions.
    g.Play.Parsed.NounNumber = 0;
}
void CreatureSubject(Game& g) {
    // Room 2 is the player's, so IfSubjectPresent holds for a creature too, while IfSubjectOpen
    // and IfSubjectClosed both fail for it.
    Place(g, 300, 2);
    g.Play.Parsed.NounNumber = 300;
}
void AllSet(NounRecord& n) {
    n.IsOn = n.IsOpen = n.IsLocked = n.Edible = n.Drinkable = n.Poisonous = n.Movable = true;
    // Points and weight differ, 5 and 8, so a condition reading the wrong one of the two would
    // miss its expected value.
    n.Points = 5;
    n.Weight = 8;
}

// Without a noun, IfSubjectNowhere is the row that holds; Present, Somewhere, InRoom, Off and
// PointsEq {0} all fail. The last shows that a missing noun isn't treated as one worth 0 points.
INSTANTIATE_TEST_SUITE_P(
    TheCommandsNoun, Conditions,
    ::testing::Values(
        CondCase{"IfSubjectPresent", Subject(2), C("IfSubjectPresent"), true},
        CondCase{"IfSubjectPresent elsewhere", Subject(3), C("IfSubjectPresent"), false},
        CondCase{"IfSubjectPresent without a noun", NoSubject, C("IfSubjectPresent"), false},
        CondCase{"IfSubjectPresent a creature", CreatureSubject, C("IfSubjectPresent"), true},
        CondCase{"IfSubjectWorn", Subject(kWorn), C("IfSubjectWorn"), true},
        CondCase{"IfSubjectCarried", Subject(kCarried), C("IfSubjectCarried"), true},
        CondCase{"IfSubjectCarried worn", Subject(kWorn), C("IfSubjectCarried"), false},
        CondCase{"IfSubjectNowhere", Subject(0), C("IfSubjectNowhere"), true},
        CondCase{"IfSubjectNowhere without a noun", NoSubject, C("IfSubjectNowhere"), true},
        CondCase{"IfSubjectSomewhere", Subject(4), C("IfSubjectSomewhere"), true},
        CondCase{"IfSubjectSomewhere without a noun", NoSubject, C("IfSubjectSomewhere"), false},
        CondCase{"IfSubjectInRoom", Subject(2), C("IfSubjectInRoom"), true},
        CondCase{"IfSubjectInRoom without a noun", NoSubject, C("IfSubjectInRoom"), false},
        CondCase{"IfSubjectAt", Subject(7), C("IfSubjectAt", {7}), true},
        CondCase{"IfSubjectAt elsewhere", Subject(7), C("IfSubjectAt", {6}), false},
        CondCase{"IfSubjectOn", Subject(2, AllSet), C("IfSubjectOn"), true},
        CondCase{"IfSubjectOff", Subject(2), C("IfSubjectOff"), true},
        CondCase{"IfSubjectOff without a noun", NoSubject, C("IfSubjectOff"), false},
        CondCase{"IfSubjectOpen", Subject(2, AllSet), C("IfSubjectOpen"), true},
        CondCase{"IfSubjectOpen a creature", CreatureSubject, C("IfSubjectOpen"), false},
        CondCase{"IfSubjectClosed", Subject(2), C("IfSubjectClosed"), true},
        CondCase{"IfSubjectClosed a creature", CreatureSubject, C("IfSubjectClosed"), false},
        CondCase{"IfSubjectLocked", Subject(2, AllSet), C("IfSubjectLocked"), true},
        CondCase{"IfSubjectUnlocked", Subject(2), C("IfSubjectUnlocked"), true},
        CondCase{"IfSubjectUnlocked locked", Subject(2, AllSet), C("IfSubjectUnlocked"), false},
        CondCase{"IfSubjectEdible", Subject(2, AllSet), C("IfSubjectEdible"), true},
        CondCase{"IfSubjectEdible not", Subject(2), C("IfSubjectEdible"), false},
        CondCase{"IfSubjectDrinkable", Subject(2, AllSet), C("IfSubjectDrinkable"), true},
        CondCase{"IfSubjectPoisonous", Subject(2, AllSet), C("IfSubjectPoisonous"), true},
        CondCase{"IfSubjectMovable", Subject(2, AllSet), C("IfSubjectMovable"), true},
        CondCase{"IfSubjectMovable not", Subject(2), C("IfSubjectMovable"), false},
        CondCase{"IfSubjectPointsEq", Subject(2, AllSet), C("IfSubjectPointsEq", {5}), true},
        CondCase{"IfSubjectPointsEq without a noun", NoSubject, C("IfSubjectPointsEq", {0}), false},
        CondCase{"IfSubjectPointsGt", Subject(2, AllSet), C("IfSubjectPointsGt", {4}), true},
        CondCase{"IfSubjectPointsGt equal", Subject(2, AllSet), C("IfSubjectPointsGt", {5}), false},
        CondCase{"IfSubjectPointsLt", Subject(2, AllSet), C("IfSubjectPointsLt", {6}), true},
        CondCase{"IfSubjectWeightEq", Subject(2, AllSet), C("IfSubjectWeightEq", {8}), true},
        CondCase{"IfSubjectWeightGt", Subject(2, AllSet), C("IfSubjectWeightGt", {7}), true},
        CondCase{"IfSubjectWeightLt", Subject(2, AllSet), C("IfSubjectWeightLt", {8}), false},
        CondCase{"IfSubjectWeightLt lighter", Subject(2, AllSet), C("IfSubjectWeightLt", {9}),
                 true}),
    CaseName);

void DarkRoomLampHere(Game& g) {
    // Makes the player's room need light. IfRoomDark looks at this need alone, so it holds even
    // with the lamp burning, whereas IfLit also takes the lamp into account.
    g.Play.World.Rooms[2].LightRequirement = 1;
    Noun(g, 200).LightSource = true;
    Noun(g, 200).IsOn = true;
    Place(g, 200, 2);
}
void Numbers(Game& g) {
    // A reference, so the assignments below change the game's state and not a copy.
    GameState& s = g.Play.World.State;
    s.Flags[5] = true;
    s.Score = 7;
    s.TurnCount = 12;
    // Counter 4 stays at 0, which gives the "stopped" row its value.
    s.TurnCounters[3] = 4;
    // Negative on purpose: it tries signed comparison, as in -3 < -2 for IfVarLt and -3 < 6 for
    // IfVarBelowVar with variable 9.
    s.ScriptVariables[2] = -3;
    s.ScriptVariables[9] = 6;
    g.Play.Script.TypedNumber = 42;
    // Wrong is also the answer state of a fresh world, so IfAnswerWrong holds before a question
    // has been answered.
    g.Play.Script.AnswerCorrect = true;
}

// An index out of range makes the condition false, whatever it is compared with: flag 300 is
// neither on nor off, and counter 10 doesn't equal 0. A negative upper bound for IfVarBelowRandom
// also gives false, although -3 with bound 0 holds.
INSTANTIATE_TEST_SUITE_P(
    LightFlagsAndNumbers, Conditions,
    ::testing::Values(
        CondCase{"IfLit a lamp here", DarkRoomLampHere, C("IfLit"), true},
        CondCase{"IfLit dark", [](Game& g) { g.Play.World.Rooms[2].LightRequirement = 1; },
                 C("IfLit"), false},
        CondCase{"IfRoomDark needs light though lit", DarkRoomLampHere, C("IfRoomDark"), true},
        CondCase{"IfRoomDark", Nothing, C("IfRoomDark"), false},
        CondCase{"IfFlagOn", Numbers, C("IfFlagOn", {5}), true},
        CondCase{"IfFlagOn clear", Numbers, C("IfFlagOn", {6}), false},
        CondCase{"IfFlagOn 300", Numbers, C("IfFlagOn", {300}), false},
        CondCase{"IfFlagOff", Numbers, C("IfFlagOff", {6}), true},
        CondCase{"IfFlagOff 300", Numbers, C("IfFlagOff", {300}), false},
        CondCase{"IfFlagOff -1", Numbers, C("IfFlagOff", {-1}), false},
        CondCase{"IfScoreEq", Numbers, C("IfScoreEq", {7}), true},
        CondCase{"IfScoreEq counts the room's points",
                 [](Game& g) {
                     Numbers(g);
                     // The room's 3 points are added to the stored score of 7 once the room is
                     // marked described, giving the 10 this row expects.
                     g.Play.World.Rooms[2].Described = true;
                     g.Play.World.Rooms[2].Points = 3;
                 },
                 C("IfScoreEq", {10}), true},
        CondCase{"IfScoreGt", Numbers, C("IfScoreGt", {6}), true},
        CondCase{"IfScoreLt", Numbers, C("IfScoreLt", {7}), false},
        CondCase{"IfNumberEq", Numbers, C("IfNumberEq", {42}), true},
        CondCase{"IfNumberGt", Numbers, C("IfNumberGt", {42}), false},
        CondCase{"IfNumberLt", Numbers, C("IfNumberLt", {43}), true},
        CondCase{"IfAnswerRight", Numbers, C("IfAnswerRight"), true},
        CondCase{"IfAnswerWrong", Numbers, C("IfAnswerWrong"), false},
        CondCase{"IfAnswerWrong unanswered", Nothing, C("IfAnswerWrong"), true},
        CondCase{"IfTurnsEq", Numbers, C("IfTurnsEq", {12}), true},
        CondCase{"IfTurnsGt", Numbers, C("IfTurnsGt", {11}), true},
        CondCase{"IfTurnsLt", Numbers, C("IfTurnsLt", {12}), false},
        CondCase{"IfCounterEq", Numbers, C("IfCounterEq", {3, 4}), true},
        CondCase{"IfCounterEq stopped", Numbers, C("IfCounterEq", {4, 0}), true},
        CondCase{"IfCounterEq 10", Numbers, C("IfCounterEq", {10, 0}), false},
        CondCase{"IfCounterEq -1", Numbers, C("IfCounterEq", {-1, 0}), false},
        CondCase{"IfCounterGt", Numbers, C("IfCounterGt", {3, 3}), true},
        CondCase{"IfCounterLt", Numbers, C("IfCounterLt", {3, 4}), false},
        CondCase{"IfVarEq", Numbers, C("IfVarEq", {2, -3}), true},
        CondCase{"IfVarEq 10", Numbers, C("IfVarEq", {10, 0}), false},
        CondCase{"IfVarGt", Numbers, C("IfVarGt", {9, 5}), true},
        CondCase{"IfVarLt", Numbers, C("IfVarLt", {2, -2}), true},
        CondCase{"IfVarBelowVar", Numbers, C("IfVarBelowVar", {2, 9}), true},
        CondCase{"IfVarBelowVar reversed", Numbers, C("IfVarBelowVar", {9, 2}), false},
        CondCase{"IfVarBelowVar out of range", Numbers, C("IfVarBelowVar", {2, 12}), false},
        CondCase{"IfVarBelowRandom 0 0", Nothing, C("IfVarBelowRandom", {1, 0}), false},
        CondCase{"IfVarBelowRandom negative below 0", Numbers, C("IfVarBelowRandom", {2, 0}), true},
        CondCase{"IfVarBelowRandom negative p2", Numbers, C("IfVarBelowRandom", {2, -1}), false},
        CondCase{"IfVarBelowRandom out of range", Nothing, C("IfVarBelowRandom", {11, 9}), false}),
    CaseName);

void AddressedTo(Game& g, int addressee) {
    // Has to be set before Holds, which reads the addressee both to choose the slot its entry is
    // filed in and to tell the interpreter whom the run is for.
    g.Play.Parsed.Addressee = static_cast<std::int16_t>(addressee);
}

// A command addressed to nobody passes both IfAddresseePresent and IfAddresseeIs {301}. The group
// addressees depend on whether a creature is in the player's room: 302 in room 2 is enough for
// everyone, and 302 in room 3 leaves nobody for anyone.
INSTANTIATE_TEST_SUITE_P(
    ThePlayerAndTheCommand, Conditions,
    ::testing::Values(
        CondCase{"IfAddresseePresent unaddressed", Nothing, C("IfAddresseePresent"), true},
        CondCase{"IfAddresseePresent here",
                 [](Game& g) {
                     Place(g, 301, 2);
                     AddressedTo(g, 301);
                 },
                 C("IfAddresseePresent"), true},
        CondCase{"IfAddresseePresent elsewhere",
                 [](Game& g) {
                     Place(g, 301, 3);
                     AddressedTo(g, 301);
                 },
                 C("IfAddresseePresent"), false},
        CondCase{"IfAddresseePresent everyone with someone here",
                 [](Game& g) {
                     Place(g, 302, 2);
                     AddressedTo(g, kEveryone);
                 },
                 C("IfAddresseePresent"), true},
        CondCase{"IfAddresseePresent anyone with nobody here",
                 [](Game& g) {
                     Place(g, 302, 3);
                     AddressedTo(g, kAnyone);
                 },
                 C("IfAddresseePresent"), false},
        CondCase{"IfAddresseeIs unaddressed", Nothing, C("IfAddresseeIs", {301}), true},
        CondCase{"IfAddresseeIs", [](Game& g) { AddressedTo(g, 301); }, C("IfAddresseeIs", {301}),
                 true},
        CondCase{"IfAddresseeIs another", [](Game& g) { AddressedTo(g, 302); },
                 C("IfAddresseeIs", {301}), false},
        CondCase{"IfMovementVerb NORTH", [](Game& g) { g.Play.Parsed.Verb = "NORTH"; },
                 C("IfMovementVerb"), true},
        CondCase{"IfMovementVerb SPECIAL", [](Game& g) { g.Play.Parsed.Verb = "SPECIAL"; },
                 C("IfMovementVerb"), true},
        CondCase{"IfMovementVerb GET", [](Game& g) { g.Play.Parsed.Verb = "GET"; },
                 C("IfMovementVerb"), false}),
    CaseName);

// Holds passes ANY as verb, noun and object, so a true result can only come from the parsed verb
// UP.
TEST(ScriptConditions, IfMovementVerbReadsTheParsedVerbNotTheWordsPassedIn) {
    ScriptWorld t;
    t.g.Play.Parsed.Verb = "UP";
    EXPECT_TRUE(t.Holds(C("IfMovementVerb")));  // the run's words are ANY ANY ANY
}

TEST(ScriptConditions, IfPercentIsAlwaysAt100AndNeverAt0) {
    // One world for all the rounds, so its random source moves on from draw to draw.
    ScriptWorld t;
    int hits50 = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(t.Holds(C("IfPercent", {100})));
        EXPECT_FALSE(t.Holds(C("IfPercent", {0})));
        EXPECT_FALSE(t.Holds(C("IfPercent", {-5})));
        // Only the 50 case is left to chance. The checks after the loop ask just for a mixture,
        // which a fair draw would miss with odds of about 2 in 2 to the power 200.
        if (t.Holds(C("IfPercent", {50}))) ++hits50;
    }
    EXPECT_GT(hits50, 0);
    EXPECT_LT(hits50, 200);
}

// Variable 1 is 0 here and the draw runs from 0 to 9, so the condition fails only when 0 is drawn:
// about 180 of 200 rounds should hold.
TEST(ScriptConditions, IfVarBelowRandomDrawsAFreshNumberEachTime) {
    ScriptWorld t;
    int hits = 0;
    for (int i = 0; i < 200; ++i)
        if (t.Holds(C("IfVarBelowRandom", {1, 9}))) ++hits;
    EXPECT_GT(hits, 100);  // nine times in ten on average
    // Needs at least one draw of 0 in 200 rounds; the chance of none is 0.9 to the power 200, less
    // than one in a billion.
    EXPECT_LT(hits, 200);
}

TEST(ScriptConditions, YesAndNoAskTheQuestionEachTime) {
    // Four typed lines, each ended by a carriage return and used up in order by the runs below.
    // They must share this world, and adding or moving a question shifts the answers of those
    // after it.
    ScriptWorld t("yes\rmaybe\rno\rn\r");
    EXPECT_TRUE(t.Holds(C("IfAnswerYes")));
    // Holds clears the output before it runs, so each check sees the prompts of the latest run
    // alone. Typed answers are echoed in capitals.
    EXPECT_EQ(t.Output(), "Please answer Yes or No: YES\n");
    // IfAnswerYes OR IfAnswerNo: asked twice, "maybe" then "no".
    std::vector<int> either = C("IfAnswerYes");
    // Or starts a second alternative, tried because "maybe" isn't a yes. IfAnswerYes doesn't
    // repeat its question on an unclear answer; it simply fails.
    either.push_back(T("Or"));
    either.push_back(T("IfAnswerNo"));
    EXPECT_TRUE(t.Holds(either));
    // Two prompts show that IfAnswerNo asks again and doesn't reuse the answer given to
    // IfAnswerYes.
    EXPECT_EQ(t.Output(), "Please answer Yes or No: MAYBE\nPlease answer Yes or No: NO\n");
    // The single letter "n" is the last line typed, and it makes IfAnswerYes fail after one
    // prompt.
    EXPECT_FALSE(t.Holds(C("IfAnswerYes")));
    EXPECT_EQ(t.Output(), "Please answer Yes or No: N\n");
}

}  // namespace
}  // namespace yarne
