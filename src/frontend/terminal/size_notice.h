// A terminal too small for the game: fewer than 80 columns, or fewer rows
// than the game is shown on. It shows a notice saying so in place of the
// screen, which waits in the copy until the terminal is large enough.
#pragma once

#include <string>

#include "frontend/terminal/terminal_mode.h"

namespace yarne {

// Ctrl-C at the notice ends the program with the status of a program
// interrupted from the keyboard.
inline constexpr int kLeftAtNoticeStatus = 130;

bool TooSmall(TerminalSize size, int minRows);

struct SizeNotice {
    std::string Shown;  // the notice on the terminal now, "" when none
};

// The bytes that show the notice for this size, "" when it is shown already.
std::string ShowSizeNotice(SizeNotice& notice, TerminalSize size, int minRows);

}  // namespace yarne
