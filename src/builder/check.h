// Warnings about what is legal in a game but almost surely a mistake: a
// creature that attacks before the first prompt, rooms nothing leads to,
// messages nothing shows, a door that never opens, a dark room with no light
// to see it by, a lock with no key, an entry that can never run, a score
// that cannot add up.
#pragma once

#include <vector>

#include "builder/game_data.h"
#include "builder/source.h"

namespace yarne::build {

// Each warning as "file:line: warning: ...", by line.
std::vector<SourceError> CheckGame(const GameData& game, const SourceMap& where,
                                   const std::string& fileName);

}  // namespace yarne::build
