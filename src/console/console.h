// The game output and command-line entry: the console object (its record
// and routines are declared in state/console_state.h, with their code here).
// The console sees nothing of the rest of the run.
#pragma once

#include <string>
#include <string_view>

#include "state/console_state.h"

namespace yarne {

// The lines Console::SayNote writes for `text`, each ended by "\n".
std::string NoteLines(std::string_view text);

}  // namespace yarne
