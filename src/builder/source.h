// The game builder's source format (see tools/yarne-build/README.md).
#pragma once

#include <map>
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

// Where the parts of a game stand in its source, and the names it gives
// them: for warnings and the map.
struct SourceMap {
    std::map<int, int> Lines;                 // room, noun, creature number -> line
    std::map<int, int> MessageLines;          // message number -> line
    std::map<int, std::string> MessageNames;  // message number -> name
    std::map<int, std::string> Names;         // room, noun, creature number -> name
    std::vector<int> EntryLines;              // GameData::Entries[i] -> line
    // GameData::Entries[i] -> the name written for each of its token words
    // ("" where a number, a token or nothing stands).
    std::vector<std::vector<std::string>> EntryNames;
    std::map<std::string, int> SettingLines;  // setting key in capitals -> line
};

struct BuildResult {
    GameData Game;
    SourceMap Where;
    std::vector<SourceError> Errors;
    bool Ok() const { return Errors.empty(); }
};

// Reads a game source. `fileName` is used in error reports only.
BuildResult ParseSource(std::string_view text, const std::string& fileName);

}  // namespace yarne::build
