// Start-up: from the command line to the first prompt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"
#include "platform/platform.h"
#include "platform/run_options.h"
#include "world/fixed_string.h"

namespace yarne {

struct Game;

// How every front end starts a game: a run on `platform` and `disk` as `run`
// asks for, YARNE's additions with it, played from the game's parameters
// (base name, /L, /B) to its end. Ends by throwing ProgramExit.
[[noreturn]] void PlayYarne(Platform& platform, Disk& disk, const RunOptions& run,
                            const std::vector<std::string>& params);

// Switches on the additions the run's options ask for, in the run state and
// on its platform (the undo key); none under --strict.
void UseAdditions(Game& g);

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
