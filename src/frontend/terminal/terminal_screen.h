// The terminal's screen as the program last wrote it, and the ANSI/VT bytes
// that bring the terminal there. Each routine changes the copy and adds to
// `Pending` what the change shows; nothing here writes to the terminal. The
// copy lets the status line be drawn again after a resize, the whole screen
// after a stop or the size notice, and the last screen's text be left on
// the main screen at the end.
#pragma once

#include <string>
#include <string_view>

#include "frontend/screen/screen_cells.h"
#include "platform/platform.h"

namespace yarne {

// The alternate screen, with wrapping at the last column.
inline constexpr std::string_view kEnterScreen = "\x1b[?1049h\x1b[?7h";
inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";

// Whether the player asked for no colours (NO_COLOR set, and not empty).
bool NoColourAsked();
// What the terminal named by the environment can show.
bool TerminalHasNoColours();
bool TerminalHasCursorStyles();

// The SGR sequence of a PC colour pair: monochrome, light backgrounds show
// as reverse video and bright text as bold.
std::string ColourSequence(int foreground, int background, bool monochrome);

struct TerminalScreen {
    // The screen as last written, with the tracked cursor: at least 80 x 25.
    ScreenCells Cells;
    std::string Pending;  // output not yet written
    bool Monochrome = false;
    bool CursorStyles = true;
    CursorShape Shape = CursorShape::Normal;
};

// A blank screen of this size on the alternate screen, in the current
// colours, with the scroll window set.
void StartScreen(TerminalScreen& screen, int columns, int rows);

// The game's text: carriage return, line feed, backspace and bell act;
// other control bytes (Esc among them) never reach the terminal.
void WriteText(TerminalScreen& screen, std::string_view text);
void SetWindow(TerminalScreen& screen, Window w);
void GotoXY(TerminalScreen& screen, int column, int row);
void ClearWindow(TerminalScreen& screen);
void SetCursorShape(TerminalScreen& screen, CursorShape shape);
void SetColours(TerminalScreen& screen, int foreground, int background);

// The copy at the terminal's new size, with the status line drawn again.
// Whether the window lost rows (its text has moved up, on the terminal as
// well).
bool ResizeScreen(TerminalScreen& screen, int columns, int rows);
// The whole screen from the copy, in place of whatever was pending.
void RedrawScreen(TerminalScreen& screen);

// The text of the window below the status line, without the blank rows
// around it, as plain UTF-8 lines.
std::string LastScreenText(const ScreenCells& cells);

}  // namespace yarne
