// A game for the tools to look at: a source file, or a set of game files
// read back as the source that --dump writes.
#pragma once

#include <string>

#include "builder/source.h"

namespace yarne::tools {

struct Loaded {
    build::BuildResult Result;
    bool Ok = false;  // false: the reason is on standard error
};

// Whether `input` names a source file: a file, or a name with a dot (a
// game's base name has none); else it is [DIRECTORY/]NAME of game files.
bool IsSourcePath(const std::string& input);

// A source file or game files, as IsSourcePath tells; reports name it
// `input`, and for game files the lines are those of their dump.
Loaded LoadSourceOrGame(const std::string& input);

}  // namespace yarne::tools
