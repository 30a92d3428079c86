// What YARNE adds to the game as the old machines played it: its own
// "/" commands, undo and redo, and the game kept in an autosave. All of it
// is off until the program turns it on (never under --strict).
#pragma once

#include <string>

#include "state/history.h"

namespace yarne {

struct AutosaveState {
    bool Available = false;  // the front end keeps and offers an autosave
    bool On = false;
    bool FailureSaid = false;  // a failed write is said once
    bool Written = false;      // this run has kept its game in the autosave
};

struct Additions {
    bool Commands = false;  // a typed line starting with "/" is YARNE's own
    // A bracketed line after the game's own failure texts, naming the file
    // and the system's reason: for a player at a terminal or a page, never in
    // the plain stream from a pipe, whose bytes stay the game's. The console
    // takes this switch when the run starts.
    bool Notes = false;
    // The game's end asks whether to undo, restore, restart or quit.
    bool EndChoices = false;
    std::string Version;  // what /VERSION says
    UndoHistory History;
    AutosaveState Autosave;
};

}  // namespace yarne
