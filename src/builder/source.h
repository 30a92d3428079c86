// The game builder's source format (see tools/yarne-build/README.md).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/game_data.h"

namespace yarne::build {

struct SourceError {
    std::string File;
    int Line = 0;
    std::string What;
    std::string ToString() const;  // "file:line: what"
};

struct BuildResult {
    GameData Game;
    std::vector<SourceError> Errors;
    bool Ok() const { return Errors.empty(); }
};

// Reads a game source. `fileName` is used in error reports only.
BuildResult ParseSource(std::string_view text, const std::string& fileName);

}  // namespace yarne::build
