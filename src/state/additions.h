// What YARNE adds to the game as the old machines played it: its own
// "/" commands, undo and redo, and the game kept in an autosave. All of it
// is off until the program turns it on (never under --strict).
#pragma once

#include <string>

#include "state/history.h"

namespace yarne {

// The line the undo key enters at the prompt.
inline constexpr const char* kUndoLine = "/UNDO";

struct AutosaveState {
    bool Available = false;  // the front end keeps and offers an autosave
    bool On = false;
    bool FailureSaid = false;  // a failed write is said once
};

struct Additions {
    bool Commands = false;  // a typed line starting with "/" is YARNE's own
    std::string Version;    // what /VERSION says
    UndoHistory History;
    AutosaveState Autosave;
};

}  // namespace yarne
