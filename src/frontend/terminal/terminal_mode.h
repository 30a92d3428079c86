// The terminal's modes and the signals that reach it: raw mode while the
// program holds the terminal, the terminal given back as it was found on
// every way out (normal end, exit, fatal signals) and while the program is
// stopped (Ctrl-Z or SIGTSTP from outside), and the news that it was resized
// (SIGWINCH) or continued after a stop (SIGCONT).
//
// Signal handlers must reach the terminal's saved state, so it lives at file
// scope: one terminal is taken at a time.
#pragma once

#include "platform/platform.h"

namespace yarne {

// The terminal's own size, in character cells.
struct TerminalSize {
    int Columns = kScreenColumns;
    int Rows = kScreenRows;
};

// The size of the terminal on `fd`, or `known` when it cannot be read.
TerminalSize ReadTerminalSize(int fd, TerminalSize known);

class TerminalMode {
  public:
    // Raw mode when `inFd` is a terminal, and the signal handlers. Every key
    // reaches the program as it is typed; Ctrl-Z still stops it unless
    // strict. Giving the terminal back leaves the alternate screen on
    // `outFd`, with the cursor's style put back unless `cursorStyles` is off;
    // without `altScreen` (text that flows in the main screen) it puts back
    // the colours, the cursor and the window's title alone.
    void Take(int inFd, int outFd, bool strict, bool cursorStyles, bool altScreen = true);
    // The terminal as it was, and the handlers as they were. Whether the
    // program's screen was on the terminal until now.
    bool GiveBack();
    // Raw mode again after a stop (the size is then read again). False when
    // the terminal has been given back for good, or was never taken.
    bool TakeAgain();

  private:
    int in_ = -1;
    bool strict_ = false;
    bool taken_ = false;  // the terminal's modes were changed
};

// Whether the program's screen is on the terminal now: taken, and neither
// stopped nor given back.
bool TerminalHeld();

// Whether the terminal was resized since the last call.
bool ResizedSinceAsked();
// Whether the program was continued after a stop since the last call.
bool ContinuedSinceAsked();
// The same without forgetting it: a continue is waiting to be handled.
bool ContinuePending();

}  // namespace yarne
