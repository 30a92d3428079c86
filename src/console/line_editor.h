// The line editor of today: the typed line with a cursor in it, the keys
// that edit it, and the recall of earlier lines. It knows nothing of the
// screen or the game: it takes one key at a time and says what the caller is
// to do, so that any front end's line read can use it.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/platform.h"

namespace yarne {

// A key as the keyboard gives it: a character code, or a PC scan code for a
// function or cursor-pad key.
using EditKey = KeyPress;

// The lines entered earlier in the run, oldest first.
using LineHistory = std::deque<std::string>;

inline constexpr std::size_t kHistoryLines = 500;

// Adds a line entered to the history (an empty line, or the same line again,
// is not kept), forgetting the oldest beyond kHistoryLines.
void RememberLine(LineHistory& history, const std::string& line);

// What the line read may do besides editing.
struct EditRules {
    bool Shortcuts = false;  // the cursor and function keys enter commands
    bool Undo = false;       // Ctrl-U on an empty line undoes
    std::size_t MaxLength = 80;
};

struct EditedLine {
    std::string Text;  // as shown, the case of the echo
    std::size_t Cursor = 0;
    // While earlier lines are recalled: the one shown (history.size() when
    // none is) and the text typed before the recall, which they start with.
    std::size_t Recalled = static_cast<std::size_t>(-1);
    std::string RecallPrefix;
};

enum class EditOutcome {
    Unchanged,  // the key means nothing here
    Edited,     // the text or the cursor moved
    Enter,      // the line is complete as it stands
    Shortcut,   // the extended key's command (the caller's table)
    Undo,       // the undo key on an empty line
    KeyChart,   // "?" on an empty line
    Up,         // "-" on an empty line
    Down,       // "+" on an empty line
};

// Applies one key to the line.
EditOutcome EditLineKey(EditedLine& line, EditKey key, const LineHistory& history,
                        const EditRules& rules);

}  // namespace yarne
