// The program's own long options, read before the game's parameters, and
// the game given by a path.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/run_options.h"

namespace yarne {

struct ProgramOptions {
    bool Help = false;
    bool Version = false;
    bool Plain = false;                  // the plain stream even on a terminal
    bool Flow = false;                   // text that flows in the terminal's scrollback
    bool NoPaging = false;               // no RETURN pause after a screenful
    bool Strict = false;                 // none of YARNE's additions to the game
    bool PrinterRaw = false;             // the printer file gets the printer's bytes
    bool NoConfig = false;               // the options file is not read
    std::optional<bool> Autosave;        // --autosave, --no-autosave
    std::optional<std::string> Seed;     // decimal digits, used as YARNE_SEED
    std::optional<std::string> Printer;  // used as YARNE_PRINTER
    // The game's own parameters (base name, /L, /B), the folder taken off.
    std::vector<std::string> Params;
    std::string GameFolder = ".";
    // Set when the options could not be read: what was wrong.
    std::string Error;
};

// Reads the leading arguments that start with "--" ("--" alone ends them),
// then splits a folder off the first remaining parameter.
ProgramOptions ReadProgramOptions(const std::vector<std::string>& args);

// What the program finds where it runs, which decides some of the additions.
struct Surroundings {
    bool PlayerAtTerminal = false;  // standard input and output are a terminal
    bool ScreenDrawn = false;       // the terminal front end draws the screen
};

// The options of the run: --seed, else YARNE_SEED; --printer, else
// YARNE_PRINTER, else YARNE.PRN; --no-paging; --strict. The two variables
// are given as the environment holds them (null when unset). Unless
// --strict, the additions: YARNE's own commands and undo, the version, an
// autosave kept as --autosave or --no-autosave asks (by default when the
// screen is drawn), and the notes for a player at a terminal.
RunOptions RunOptionsFrom(const ProgramOptions& options, const char* seedVariable,
                          const char* printerVariable, const Surroundings& where = {});

// The line for standard error when YARNE_SEED holds something that is not a
// whole number, which the run ignores (the clock seeds it); empty when the
// variable is unset, empty or a number, and when --seed is given.
std::string SeedVariableWarning(const ProgramOptions& options, const char* seedVariable);

// "DIR/GAME": the folder and the game's base name. A parameter without a
// slash, and the switches "/L" and "/B", are left as they are.
struct GamePath {
    std::string Folder;
    std::string Name;
};
GamePath SplitGamePath(const std::string& param);

// The texts of --help and --version.
std::string HelpText();
std::string VersionText();

}  // namespace yarne
