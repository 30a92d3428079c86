// The handlers of the script tokens, in the order of the token table
// (state/tokens.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

#include "state/commands.h"
#include "state/tokens.h"
#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

// The three words a script run works on (a redirection rewrites them).
struct ScriptWords {
    Word& Verb;
    Word& Noun;
    Word& Object;
};

// One carried-out token: the game's parts, the session's random numbers,
// the run's words and the parameter words.
struct TokenCall {
    GameParts& G;
    std::mt19937& Random;
    ScriptWords Words;
    std::int16_t P1 = 0;
    std::int16_t P2 = 0;
    bool Trace = false;
    std::int16_t Addressee = 0;  // as the run's conditions see it (0: none)
};

// What an action asks of the scan after it has run.
enum class TokenFlow {
    Continue,    // the entry goes on
    EndEntry,    // the entry ends; the scan goes on
    EndScan,     // the entry and the scan end
    EndCommand,  // the entry and the scan end, and the command is done: no
                 // later run of the scripts or built-in verb carries it out
    Redirect,    // the command moves to the slot named by the next entry
};

using ActionHandler = TokenFlow (*)(TokenCall&);

inline constexpr int kConditionCount = kTokenNot;                           // 0..83
inline constexpr int kActionCount = kLastTokenCode - kFirstActionCode + 1;  // 86..156
// The conditions, NOT, OR and the actions follow one another without a gap:
// with the two handler tables below they cover every code once.
static_assert(kTokenOr == kTokenNot + 1 && kFirstActionCode == kTokenOr + 1);

// A handler table's row names its token as the token table does; the code is
// the row's place in the token table, and is written nowhere else.
struct ConditionEntry {
    const char* Token;
    ConditionHandler Run;
    // False for a condition that asks the player or draws a random number:
    // every other condition only reads the game, so testing it ahead of its
    // entry is unseen.
    bool ReadsOnly = true;
};
struct ActionEntry {
    const char* Token;
    ActionHandler Run;
};

// Entry i holds code i (conditions) or 86 + i (actions).
const std::array<ConditionEntry, kConditionCount>& ConditionTable();

// The handler of a code, or nullptr when the code is no condition (action).
ConditionHandler ConditionFor(int code);
ActionHandler ActionFor(int code);

// Table builders check at compile time that entry i has a handler and names
// the token of code first + i in the token table.
template <typename Entry, std::size_t N>
constexpr bool FollowsTheTokenTable(const std::array<Entry, N>& table, int first) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t code = static_cast<std::size_t>(first) + i;
        if (code >= Tokens().size() || table[i].Run == nullptr) return false;
        if (std::string_view(table[i].Token) != Tokens()[code].Name) return false;
    }
    return true;
}

}  // namespace yarne
