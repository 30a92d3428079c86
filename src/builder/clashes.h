// Conditions of a command entry that can never hold together: the
// checker's reason for an entry that can never run.
#pragma once

#include <optional>
#include <vector>

#include "builder/entry_facts.h"
#include "builder/game_data.h"

namespace yarne::build {

// Two conditions that cannot hold together (or one that holds nowhere).
struct Clash {
    EntryToken First;
    EntryToken Second;
    bool Alone = false;
};

// Conditions that can never hold at once: about the player's room; a
// condition and its Not; opposite conditions on the same thing or flag;
// bounds on one number that leave no value; a thing in two places.
std::optional<Clash> ClashIn(const GameData& game, const std::vector<EntryToken>& all);

}  // namespace yarne::build
