// Where the demo game is, for a player who named no game.
#pragma once

#include <string>

namespace yarne {

// The demo's base name with its folder (".../lantern/LANTERN"), found from
// where this program is: the installed demo beside an installed program,
// else the demo of the build the program was made in. Empty when neither
// is there.
std::string DemoGamePath();

// The line for standard error after the usage text when no game was named:
// how to play the demo, when it is found.
std::string NoGameNamedHint(const std::string& demoPath);

}  // namespace yarne
