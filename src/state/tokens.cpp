/*
 * Finds a token's code by scanning the token table for its name, and gives the wording for each
 * kind of parameter.
 */
#include "state/tokens.h"

#include "world/text.h"

namespace yarne {

std::optional<int> TokenCodeOf(std::string_view name) {
    for (const auto& t : kTokens)
        if (SameIgnoringCase(t.Name, name)) return t.Code;
    return std::nullopt;
}

std::string_view TokenParamName(TokenParamKind kind) {
    switch (kind) {
        case kRoomParam:
            return "room";
        case kThingParam:
            return "thing";
        case kPlaceParam:
            return "place";
        case kMessageParam:
            return "message";
        case kRoomOrNoneParam:
            return "room or 0";
        case kRoomBoundParam:
            return "room number";
        // Shares the return below, which also answers for a value outside the enumeration.
        case kNumberParam:
            break;
    }
    return "number";
}

}  // namespace yarne
