// The script token codes: names and parameter counts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace yarne {

inline constexpr int kLastTokenCode = 156;
inline constexpr int kTokenNot = 84;
inline constexpr int kTokenOr = 85;
inline constexpr int kFirstActionCode = 86;
// Redirect: the command moves to the slot of the next entry (a target entry).
inline constexpr int kTokenRedirect = 113;

// What a token's parameter stands for: a plain number, a room, a thing (noun
// or creature), a place a thing can be (nowhere, carried, worn, a room or a
// thing), a message, a room or 0 for none, or a room number compared with
// (which need not be a room of the game).
enum TokenParamKind : std::uint8_t {
    kNumberParam,
    kRoomParam,
    kThingParam,
    kPlaceParam,
    kMessageParam,
    kRoomOrNoneParam,
    kRoomBoundParam,
};

struct TokenInfo {
    std::int16_t Code;
    const char* Name;
    std::int8_t Params;
    std::array<TokenParamKind, 2> Kinds{kNumberParam, kNumberParam};
    // What the token tests or does, in the author's terms; p1 and p2 are
    // its parameters.
    const char* Meaning = "";
};

// Every code 0..156 in order; Tokens()[c].Code == c.
const std::array<TokenInfo, kLastTokenCode + 1>& Tokens();
// The code of a token name, compared ignoring case.
std::optional<int> TokenCodeOf(std::string_view name);
// How a parameter kind is named in the token reference ("room", "thing"...).
std::string_view TokenParamName(TokenParamKind kind);

// The parameter counts as start-up fills them.
using TokenArgCountTable = std::array<std::int8_t, kLastTokenCode + 1>;
TokenArgCountTable InitTokenArgCounts();

}  // namespace yarne
