// The game output and command-line entry: the console object (its record
// and routines are declared in state/console_state.h, with their code here).
// The console sees nothing of the rest of the run.
#pragma once

#include "state/console_state.h"
