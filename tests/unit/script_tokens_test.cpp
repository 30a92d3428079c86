// The token table: names, parameter counts and handlers agree code by code.
#include <gtest/gtest.h>

#include "script/token_handlers.h"
#include "state/tokens.h"

namespace yarne {
namespace {

TEST(ScriptTokens, TheTableAndTheStartUpCountsAgree) {
    const TokenArgCountTable counts = InitTokenArgCounts();
    for (int code = 0; code <= kLastTokenCode; ++code) {
        const TokenInfo& t = Tokens()[code];
        EXPECT_EQ(t.Code, code);
        EXPECT_EQ(t.Params, counts[code]) << t.Name;
        EXPECT_GE(t.Params, 0) << t.Name;
        EXPECT_LE(t.Params, 2) << t.Name;
        EXPECT_EQ(TokenCodeOf(t.Name), code) << t.Name;
    }
    EXPECT_EQ(counts[kTokenNot], 0);
    EXPECT_EQ(counts[kTokenOr], 0);
}

TEST(ScriptTokens, EveryConditionAndActionHasItsHandler) {
    for (int code = -1; code <= 256; ++code) {
        bool isCondition = code >= 0 && code < kTokenNot;
        bool isAction = code >= kFirstActionCode && code <= kLastTokenCode;
        EXPECT_EQ(ConditionFor(code) != nullptr, isCondition) << code;
        EXPECT_EQ(ActionFor(code) != nullptr, isAction) << code;
    }
    for (int i = 0; i < kConditionCount; ++i) EXPECT_EQ(ConditionTable()[i].Code, i);
}

TEST(ScriptTokens, ActionsThatDoTheSameShareOneHandler) {
    EXPECT_EQ(ActionFor(90), ActionFor(91));   // DropThing, LeaveThing
    EXPECT_EQ(ActionFor(90), ActionFor(99));   // BringThing
    EXPECT_EQ(ActionFor(94), ActionFor(95));   // DropSubject, LeaveSubject
    EXPECT_EQ(ActionFor(94), ActionFor(101));  // BringSubject
}

}  // namespace
}  // namespace yarne
