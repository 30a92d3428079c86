// Start-up: from the command line to the first prompt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/fixed_string.h"

namespace yarne {

struct Game;

// Runs the whole program on the given command-line parameters (without the
// program name). Ends by throwing ProgramExit.
[[noreturn]] void RunYarne(Game& g, const std::vector<std::string>& params);

// The command line and the game-file check; ends the program (status 0) with
// the usage or missing-data text.
void ReadCommandLineArgs(Game& g, const std::vector<std::string>& params);
bool FileExists(Game& g, std::string_view name);
void ShowTitle(Game& g);
void WriteCentred(Game& g, std::string_view line);
void ShowInstructions(Game& g);
void InitVerbNames(Game& g);

}  // namespace yarne
