// The text screen as the screen front ends keep it: the cells as last
// written, the cursor, the current window, whether the last column was just
// written, and the colours of new text. The routines hold the screen's
// rules: a character on the last column leaves the next one waiting for a
// new line, a line feed on the bottom row scrolls the current window (the
// status line stays put in the scroll window), and the cursor never leaves
// the current window. Each routine that moves the cursor in more than one
// way says which way it went, so that a front end mirroring the screen on a
// real terminal can send the same.
//
// The screen is 80 x 25 unless made larger (a larger terminal window): the
// rows below the 25th and the columns right of the 80th belong to the
// scroll window as well. In a terminal of 24 rows it is one row shorter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace yarne {

// One cell: the character in the PC character set, and the colours as
// foreground + 16 * background.
struct ScreenCell {
    std::uint8_t Char = ' ';
    std::uint8_t Colours = 7;
};

struct ScreenCells {
    int Columns = kScreenColumns;
    int Rows = kScreenRows;
    std::vector<ScreenCell> Cells =
        std::vector<ScreenCell>(static_cast<std::size_t>(kScreenColumns * kScreenRows));
    Window CurrentWindow = Window::Scroll;
    int Row = 2;  // the cursor, in 1-based screen coordinates
    int Column = 1;
    bool WrapPending = false;  // the last column was written: the next character goes below
    int Foreground = 7;
    int Background = 0;
};

// How a backspace moved the cursor.
enum class BackspaceMove {
    None,       // already on the first column
    KeptAtEnd,  // just after the last column was written: the cursor stays on it
    Back,       // one column to the left
};

inline int CellForeground(ScreenCell cell) {
    return cell.Colours & 15;
}
inline int CellBackground(ScreenCell cell) {
    return cell.Colours >> 4;
}

// A blank screen of that size, cursor at the top of the scroll window.
ScreenCells MakeScreenCells(int columns, int rows);

int TopRow(const ScreenCells& screen);                         // of the current window
ScreenCell& CellAt(ScreenCells& screen, int row, int column);  // 1-based screen coordinates
const ScreenCell& CellAt(const ScreenCells& screen, int row, int column);
std::uint8_t CurrentColours(const ScreenCells& screen);
void SetColours(ScreenCells& screen, int foreground, int background);

// Rows first..last blank in the current colours.
void BlankRows(ScreenCells& screen, int first, int last);
// The cursor moved into the current window.
void ClampCursor(ScreenCells& screen);

// Writes a printable character at the cursor; true when it first went to
// the start of the next line (the last column had been written).
bool PutChar(ScreenCells& screen, unsigned char c);
// Down one row; true when the current window scrolled up instead.
bool LineFeed(ScreenCells& screen);
void CarriageReturn(ScreenCells& screen);
BackspaceMove Backspace(ScreenCells& screen);

// The cursor relative to the current window.
ScreenPos CursorPosition(const ScreenCells& screen);
void GotoXY(ScreenCells& screen, int column, int row);  // within the current window
// Where the cursor is `count` characters back along the text written, up
// into the rows before where the text ran on from them (never above the
// window): a place within the current window, for GotoXY.
ScreenPos PositionBack(const ScreenCells& screen, int count);
void SetWindow(ScreenCells& screen, Window w);  // the cursor stays where it can
void ClearWindow(ScreenCells& screen);          // blank, cursor at its top left

// A new size, keeping the cells that fit; new cells are blank. With fewer
// rows than the cursor's, the scroll window first scrolls up to keep it.
void ResizeScreenCells(ScreenCells& screen, int columns, int rows);

// How a cell's character shows on a Unicode screen: the PC character set,
// with DEL as the PC's small house.
void AppendScreenGlyph(std::string& out, unsigned char c);

}  // namespace yarne
