/*
 * Holds the fixed vocabulary of the command scripts: for each code from 0 to 156 its name, how
 * many parameter words follow it and what kind they are. The table can be read by position, which
 * turns a code into its row, or searched by name, which turns a word into its code. A separate
 * function builds the parameter counts from rules instead of reading them from the rows, so the
 * same facts stand here twice and a change to one must be made in the other.
 */
#include "script/tokens.h"

#include "world/text.h"

namespace yarne {
namespace {

// A row's place must equal its Code, because Tokens() is indexed by position while TokenCodeOf
// returns the field. Params says how many words belong to the token, and the kinds in braces
// describe them in order. In a one-parameter row the second kind describes no word: row 13 has
// Params 1, so only kThingParam counts. Order matters where there are two: SendThing takes the
// thing and then the place, SetExit a number and then the room. Rows without braces leave the
// kinds at their defaults.
constexpr std::array<TokenInfo, kLastTokenCode + 1> kTokens{{
    {0, "IfRoomEq", 1, {kRoomParam, kNumberParam}},
    {1, "IfRoomGt", 1, {kRoomParam, kNumberParam}},
    {2, "IfRoomLt", 1, {kRoomParam, kNumberParam}},
    {3, "IfArrivedUndescribed", 0},
    {4, "IfFirstCommand", 0},
    {5, "IfCarryingSome", 0},
    {6, "IfCarryingNone", 0},
    {7, "IfWearingSome", 0},
    {8, "IfCarryingValue", 1},
    {9, "IfWearingNone", 0},
    {10, "IfLoadEq", 1},
    {11, "IfLoadGt", 1},
    {12, "IfLoadLt", 1},
    {13, "IfThingPresent", 1, {kThingParam, kNumberParam}},
    {14, "IfThingWorn", 1, {kThingParam, kNumberParam}},
    {15, "IfThingCarried", 1, {kThingParam, kNumberParam}},
    {16, "IfThingNowhere", 1, {kThingParam, kNumberParam}},
    {17, "IfThingSomewhere", 1, {kThingParam, kNumberParam}},
    {18, "IfThingInRoom", 1, {kThingParam, kNumberParam}},
    {19, "IfThingAt", 2, {kThingParam, kPlaceParam}},
    {20, "IfSameLocation", 2, {kThingParam, kThingParam}},
    {21, "IfThingOn", 1, {kThingParam, kNumberParam}},
    {22, "IfThingOff", 1, {kThingParam, kNumberParam}},
    {23, "IfThingFollows", 1, {kThingParam, kNumberParam}},
    {24, "IfThingOpen", 1, {kThingParam, kNumberParam}},
    {25, "IfThingClosed", 1, {kThingParam, kNumberParam}},
    {26, "IfThingLocked", 1, {kThingParam, kNumberParam}},
    {27, "IfThingUnlocked", 1, {kThingParam, kNumberParam}},
    {28, "IfThingEdible", 1, {kThingParam, kNumberParam}},
    {29, "IfThingDrinkable", 1, {kThingParam, kNumberParam}},
    {30, "IfThingPoisonous", 1, {kThingParam, kNumberParam}},
    {31, "IfThingMovable", 1, {kThingParam, kNumberParam}},
    {32, "IfSubjectPresent", 0},
    {33, "IfSubjectWorn", 0},
    {34, "IfSubjectCarried", 0},
    {35, "IfSubjectNowhere", 0},
    {36, "IfSubjectSomewhere", 0},
    {37, "IfSubjectInRoom", 0},
    {38, "IfSubjectAt", 1, {kPlaceParam, kNumberParam}},
    {39, "IfSubjectOn", 0},
    {40, "IfSubjectOff", 0},
    {41, "IfSubjectOpen", 0},
    {42, "IfSubjectClosed", 0},
    {43, "IfSubjectLocked", 0},
    {44, "IfSubjectUnlocked", 0},
    {45, "IfSubjectEdible", 0},
    {46, "IfSubjectDrinkable", 0},
    {47, "IfSubjectPoisonous", 0},
    {48, "IfSubjectMovable", 0},
    {49, "IfSubjectPointsEq", 1},
    {50, "IfSubjectPointsGt", 1},
    {51, "IfSubjectPointsLt", 1},
    {52, "IfSubjectWeightEq", 1},
    {53, "IfSubjectWeightGt", 1},
    {54, "IfSubjectWeightLt", 1},
    {55, "IfLit", 0},
    {56, "IfRoomDark", 0},
    {57, "IfFlagOn", 1},
    {58, "IfFlagOff", 1},
    {59, "IfScoreEq", 1},
    {60, "IfScoreGt", 1},
    {61, "IfScoreLt", 1},
    {62, "IfNumberEq", 1},
    {63, "IfNumberGt", 1},
    {64, "IfNumberLt", 1},
    {65, "IfAnswerRight", 0},
    {66, "IfAnswerWrong", 0},
    {67, "IfTurnsEq", 1},
    {68, "IfTurnsGt", 1},
    {69, "IfTurnsLt", 1},
    {70, "IfCounterEq", 2},
    {71, "IfCounterGt", 2},
    {72, "IfCounterLt", 2},
    {73, "IfVarEq", 2},
    {74, "IfVarGt", 2},
    {75, "IfVarLt", 2},
    {76, "IfVarBelowVar", 2},
    {77, "IfVarBelowRandom", 2},
    {78, "IfAddresseePresent", 0},
    {79, "IfAddresseeIs", 1},
    {80, "IfPercent", 1},
    {81, "IfAnswerYes", 0},
    {82, "IfAnswerNo", 0},
    {83, "IfMovementVerb", 0},
    {84, "Not", 0},
    {85, "Or", 0},
    {86, "MovePlayer", 1, {kRoomParam, kNumberParam}},
    {87, "MovePlayerRandom", 2, {kRoomParam, kRoomParam}},
    {88, "CarryThing", 1, {kThingParam, kNumberParam}},
    {89, "WearThing", 1, {kThingParam, kNumberParam}},
    {90, "DropThing", 1, {kThingParam, kNumberParam}},
    {91, "LeaveThing", 1, {kThingParam, kNumberParam}},
    {92, "CarrySubject", 0},
    {93, "WearSubject", 0},
    {94, "DropSubject", 0},
    {95, "LeaveSubject", 0},
    {96, "DropAllCarried", 0},
    {97, "DropAllWorn", 0},
    {98, "PlayerDies", 0},
    {99, "BringThing", 1, {kThingParam, kNumberParam}},
    {100, "SendThing", 2, {kThingParam, kPlaceParam}},
    {101, "BringSubject", 0},
    {102, "SendSubject", 1, {kPlaceParam, kNumberParam}},
    {103, "SendAllCarried", 1, {kPlaceParam, kNumberParam}},
    {104, "SendValuables", 2, {kPlaceParam, kNumberParam}},
    {105, "VanishThing", 1, {kThingParam, kNumberParam}},
    {106, "VanishSubject", 0},
    {107, "SwapThings", 2, {kThingParam, kThingParam}},
    {108, "JoinThing", 2, {kThingParam, kThingParam}},
    {109, "JoinSubject", 1, {kThingParam, kNumberParam}},
    {110, "StartFollowing", 1, {kThingParam, kNumberParam}},
    {111, "StopFollowing", 1, {kThingParam, kNumberParam}},
    {112, "SendFollowers", 1, {kRoomParam, kNumberParam}},
    {113, "Redirect", 0},
    {114, "MessageFromRange", 2},
    {115, "OpenThing", 1, {kThingParam, kNumberParam}},
    {116, "CloseThing", 1, {kThingParam, kNumberParam}},
    {117, "LockThing", 1, {kThingParam, kNumberParam}},
    {118, "UnlockThing", 1, {kThingParam, kNumberParam}},
    {119, "OpenSubject", 0},
    {120, "CloseSubject", 0},
    {121, "LockSubject", 0},
    {122, "UnlockSubject", 0},
    {123, "ReportScore", 0},
    {124, "AddScore", 1},
    {125, "SubtractScore", 1},
    {126, "ReportInventory", 0},
    {127, "PauseForKey", 0},
    {128, "PassTime", 0},
    {129, "WaitSeconds", 1},
    {130, "BlankScreen", 0},
    {131, "ShowDescription", 1, {kPlaceParam, kNumberParam}},
    {132, "ForgetRoom", 0},
    {133, "ShowMessage", 1},
    {134, "EmptyLine", 0},
    {135, "PlayTone", 2},
    {136, "AskNumber", 2},
    {137, "PoseQuestion", 1},
    {138, "SetExit", 2, {kNumberParam, kRoomParam}},
    {139, "RaiseFlag", 1},
    {140, "LowerFlag", 1},
    {141, "FlipFlag", 1},
    {142, "StartCounter", 1},
    {143, "StopCounter", 1},
    {144, "SetVar", 2},
    {145, "AddToVar", 2},
    {146, "SubtractFromVar", 2},
    {147, "AddVarToVar", 2},
    {148, "SubtractVarFromVar", 2},
    {149, "RandomVar", 2},
    {150, "VarFromNoun", 1},
    {151, "VarFromObject", 1},
    {152, "WinningRoom", 0},
    {153, "EndingRoom", 0},
    {154, "EntryStop", 0},
    {155, "ScanStop", 0},
    {156, "CommandDone", 0},
}};

}  // namespace

// The table lasts as long as the program, so callers may keep the reference. Indexing is
// unchecked: a code must lie in 0..kLastTokenCode.
const std::array<TokenInfo, kLastTokenCode + 1>& Tokens() {
    return kTokens;
}

// Walks the rows in order and returns the code of the first name that matches, whatever its case:
// "iflit" gives 55 and "NOT" gives 84. The cost grows with the table.
std::optional<int> TokenCodeOf(std::string_view name) {
    for (const auto& t : kTokens)
        if (SameIgnoringCase(t.Name, name)) return t.Code;
    // An unknown name gives an empty result, not a number, because 0 is itself a valid code
    // (IfRoomEq).
    return std::nullopt;
}

// Starts every code at one parameter, the commonest count, and then writes only the exceptions.
// For codes 0..156 the result agrees with Params in the rows above; a new or changed token that
// takes no parameter or two must also be entered here, or it keeps the 1.
TokenArgCountTable InitTokenArgCounts() {
    TokenArgCountTable counts;
    counts.fill(1);
    // Both ends are included: set(32, 37, 0) covers the six codes 32 to 37.
    auto set = [&](int from, int to, std::int8_t n) {
        for (int c = from; c <= to; ++c) counts[c] = n;
    };
    // Single codes without parameters that stand between others that have them; the longer runs
    // follow as ranges, among them 81..85, which takes in Not and Or.
    for (int c :
         {3, 4, 5, 6, 7, 9, 55, 56, 65, 66, 78, 101, 106, 113, 126, 127, 128, 130, 132, 134})
        counts[c] = 0;
    set(32, 37, 0);
    set(39, 48, 0);
    set(81, 85, 0);
    set(92, 98, 0);
    set(119, 123, 0);
    set(152, 156, 0);
    // The codes that take two words, again singles first and then the two runs: 70..77 for
    // comparing counters and variables, 144..149 for changing variables.
    for (int c : {19, 20, 87, 100, 104, 107, 108, 114, 135, 136, 138}) counts[c] = 2;
    set(70, 77, 2);
    set(144, 149, 2);
    // Slots past code 156, if the table has them, still hold the 1 from the fill.
    return counts;
}

}  // namespace yarne
