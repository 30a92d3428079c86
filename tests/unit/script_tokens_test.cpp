// The token table: names, parameter counts and handlers agree code by code,
// and the interpreter reads each token's parameters as the table gives them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "script/token_handlers.h"
#include "script_fixture.h"
#include "state/tokens.h"

namespace yarne {
namespace {

using testing::ScriptWorld;

TEST(Tokens, ArgumentCountsFollowTheirLists) {
    std::vector<int> zero, two;
    for (int c = 0; c <= kLastTokenCode; ++c) {
        const int n = Tokens()[c].Params;
        if (n == 0) zero.push_back(c);
        if (n == 2) two.push_back(c);
        if (n != 0 && n != 2) {
            EXPECT_EQ(n, 1) << Tokens()[c].Name;
        }
    }
    const std::vector<int> expectedZero = {
        3,   4,   5,   6,   7,   9,   32,  33,  34,  35,  36,  37,  39,  40,  41,
        42,  43,  44,  45,  46,  47,  48,  55,  56,  65,  66,  78,  81,  82,  83,
        84,  85,  92,  93,  94,  95,  96,  97,  98,  101, 106, 113, 119, 120, 121,
        122, 123, 126, 127, 128, 130, 132, 134, 152, 153, 154, 155, 156};
    const std::vector<int> expectedTwo = {19,  20,  70,  71,  72,  73,  74,  75,  76,
                                          77,  87,  100, 104, 107, 108, 114, 135, 136,
                                          138, 144, 145, 146, 147, 148, 149};
    EXPECT_EQ(zero, expectedZero);
    EXPECT_EQ(two, expectedTwo);
}

// The line the trace writes for token `code` followed by the words 5 and 6,
// with the table's count.
std::string TraceLineOf(int code) {
    const int n = Tokens()[code].Params;
    std::string line = "Token #" + std::to_string(code) + " " + std::to_string(n) + " parameters ";
    if (n >= 1) line += "5 ";
    if (n >= 2) line += "6 ";
    return line + " ";
}

// The fifth line of a traced run of one entry is its first token's.
std::string FirstTokenLine(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    for (int i = 0; i < 5; ++i)
        if (!std::getline(lines, line)) return {};
    return line;
}

// A game straight from its constructor, with no start-up step: the
// interpreter reads every token's parameter count from the table.
TEST(Tokens, NamesAndCountsAgreeWithTheInterpreter) {
    for (int c = 0; c <= kLastTokenCode; ++c) {
        if (c == kTokenNot) continue;  // read as a prefix of the token after it
        ScriptWorld t;                 // no keys: a token that asks ends the run
        t.g.Play.World.State.Flags[kTraceFlag] = true;
        try {
            t.RunTokens({c, 5, 6});
        } catch (const ProgramExit&) {
        }
        EXPECT_EQ(FirstTokenLine(t.Output()), TraceLineOf(c)) << Tokens()[c].Name;
    }
    EXPECT_EQ(TokenCodeOf("ifthingpresent"), 13);
    EXPECT_EQ(TokenCodeOf("CommandDone"), 156);
    EXPECT_FALSE(TokenCodeOf("NoSuchToken").has_value());
}

TEST(ScriptTokens, TheTableNamesEveryCodeOnce) {
    for (int code = 0; code <= kLastTokenCode; ++code) {
        const TokenInfo& t = Tokens()[code];
        EXPECT_EQ(t.Code, code);
        EXPECT_GE(t.Params, 0) << t.Name;
        EXPECT_LE(t.Params, 2) << t.Name;
        EXPECT_EQ(TokenCodeOf(t.Name), code) << t.Name;
    }
    EXPECT_EQ(Tokens()[kTokenNot].Params, 0);
    EXPECT_EQ(Tokens()[kTokenOr].Params, 0);
}

TEST(ScriptTokens, EveryConditionAndActionHasItsHandler) {
    for (int code = -1; code <= 256; ++code) {
        bool isCondition = code >= 0 && code < kTokenNot;
        bool isAction = code >= kFirstActionCode && code <= kLastTokenCode;
        EXPECT_EQ(ConditionFor(code) != nullptr, isCondition) << code;
        EXPECT_EQ(ActionFor(code) != nullptr, isAction) << code;
    }
    for (int i = 0; i < kConditionCount; ++i)
        EXPECT_EQ(std::string_view(ConditionTable()[i].Token), Tokens()[i].Name);
}

TEST(ScriptTokens, ActionsThatDoTheSameShareOneHandler) {
    EXPECT_EQ(ActionFor(90), ActionFor(91));   // DropThing, LeaveThing
    EXPECT_EQ(ActionFor(90), ActionFor(99));   // BringThing
    EXPECT_EQ(ActionFor(94), ActionFor(95));   // DropSubject, LeaveSubject
    EXPECT_EQ(ActionFor(94), ActionFor(101));  // BringSubject
}

}  // namespace
}  // namespace yarne
