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

// `input` is a source file when it is a file or its name has a dot, else
// [DIRECTORY/]NAME of game files; reports name it `input`, and for game
// files the lines are those of their dump.
Loaded LoadSourceOrGame(const std::string& input);

}  // namespace yarne::tools
