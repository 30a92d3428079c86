// The ALL forms of the verbs walk the nouns the same way.
#pragma once

#include <string_view>
#include <utility>

#include "console/console.h"
#include "state/parts.h"
#include "world/world.h"

namespace yarne {

// Every noun that qualifies, in rising number, is acted on by its own number
// and its name; with none, the one message `none`. The name is a copy, so
// the act may change the noun freely.
template <typename Qualifies, typename Act>
void ForEachNounWhere(GameParts& g, Qualifies qualifies, Act act, std::string_view none) {
    bool any = false;
    for (int n = kFirstNoun; n <= LastNounNumber(g.Play.World); ++n) {
        const NounRecord& noun = *NounAt(std::as_const(g.Play.World), n);
        if (!qualifies(n, noun)) continue;
        any = true;
        const Word name = noun.Name;
        act(n, name);
    }
    if (!any) OutLn(g, none);
}

}  // namespace yarne
