// The player's options file: the options wanted on every run, read at a
// terminal before the command line, which overrides them.
#pragma once

#include <string>
#include <vector>

#include "shell/options.h"

namespace yarne {

// Where the file is: $XDG_CONFIG_HOME/yarne/options, else
// $HOME/.config/yarne/options (the variables as the environment holds them,
// null when unset). A relative or empty XDG_CONFIG_HOME is passed over;
// empty when neither gives a place.
std::string ConfigFilePath(const char* xdgConfigHome, const char* home);

// The options of the file's text, one a line; blank lines and lines
// starting with "#" are skipped. A line that is not one of the player's
// choices is left out, with a line for standard error naming the file
// (`path`) and the line.
struct ConfigOptions {
    std::vector<std::string> Options;
    std::vector<std::string> Warnings;
};
ConfigOptions ReadConfigText(const std::string& text, const std::string& path);

// The same from the file itself. A file that is not there gives nothing;
// one that cannot be read, or is too large, gives a warning.
ConfigOptions ReadConfigFile(const std::string& path);

// Whether the run reads the file: only for a player at a terminal, and not
// with --no-config, --strict, --help, --version or a mistake in the options.
bool ReadsConfigFile(const ProgramOptions& commandLine, bool playerAtTerminal);

// The command line's options with the file's before them, so that the
// command line overrides the file (the last of --autosave and
// --no-autosave wins).
ProgramOptions WithConfigOptions(const ConfigOptions& config, const std::vector<std::string>& args);

}  // namespace yarne
