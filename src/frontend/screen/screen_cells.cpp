/*
 * Models a text screen as one row-by-row array of character and colour cells, with a cursor,
 * current colours and a window. Cells and the stored cursor count from 1 over the whole screen,
 * while CursorPosition, GotoXY and PositionBack count rows from the window's top. PutChar fills
 * the last column without moving on; WrapPending marks this, and the next character starts the new
 * row, scrolling if needed.
 */
#include "frontend/screen/screen_cells.h"

#include <algorithm>
#include <cstddef>

#include "platform/cp437.h"

namespace yarne {
namespace {

// Row 2, column 1 of an 80-column screen is index 80. The range is not checked, so callers keep
// the cursor clamped.
std::size_t CellIndex(int columns, int row, int column) {
    return static_cast<std::size_t>((row - 1) * columns + (column - 1));
}

// Rows top..Rows move up one; the last row is left blank.
void ScrollUp(ScreenCells& screen, int top) {
    auto width = static_cast<std::ptrdiff_t>(screen.Columns);
    auto from = screen.Cells.begin() + (top - 1) * width;
    std::move(from + width, screen.Cells.end(), from);
    BlankRows(screen, screen.Rows, screen.Rows);
}

}  // namespace

ScreenCells MakeScreenCells(int columns, int rows) {
    ScreenCells screen;
    screen.Columns = columns;
    screen.Rows = rows;
    screen.Cells.assign(static_cast<std::size_t>(columns * rows), ScreenCell{});
    return screen;
}

int TopRow(const ScreenCells& screen) {
    // In the scrolling window row 1 is out of reach, so scrolling and clearing leave it alone.
    return screen.CurrentWindow == Window::Scroll ? 2 : 1;
}

ScreenCell& CellAt(ScreenCells& screen, int row, int column) {
    return screen.Cells[CellIndex(screen.Columns, row, column)];
}

const ScreenCell& CellAt(const ScreenCells& screen, int row, int column) {
    return screen.Cells[CellIndex(screen.Columns, row, column)];
}

std::uint8_t CurrentColours(const ScreenCells& screen) {
    // Foreground in the low four bits, background above: 7 on 1 gives 7 + 16 = 23. The masks in
    // SetColours keep the two from overlapping.
    return static_cast<std::uint8_t>(screen.Foreground | (screen.Background << 4));
}

void SetColours(ScreenCells& screen, int foreground, int background) {
    screen.Foreground = foreground & 15;
    screen.Background = background & 7;
}

void BlankRows(ScreenCells& screen, int first, int last) {
    const ScreenCell blank{' ', CurrentColours(screen)};
    for (int r = first; r <= last; ++r)
        for (int c = 1; c <= screen.Columns; ++c) CellAt(screen, r, c) = blank;
}

void ClampCursor(ScreenCells& screen) {
    // std::clamp needs its bounds in order, so the scrolling window requires at least 2 rows.
    screen.Row = std::clamp(screen.Row, TopRow(screen), screen.Rows);
    screen.Column = std::clamp(screen.Column, 1, screen.Columns);
}

bool PutChar(ScreenCells& screen, unsigned char c) {
    // Saved first, because CarriageReturn clears the flag and the caller is told whether a new row
    // was begun.
    const bool newLine = screen.WrapPending;
    if (newLine) {
        CarriageReturn(screen);
        LineFeed(screen);
    }
    CellAt(screen, screen.Row, screen.Column) = ScreenCell{c, CurrentColours(screen)};
    if (screen.Column >= screen.Columns)
        screen.WrapPending = true;
    else
        ++screen.Column;
    return newLine;
}

bool LineFeed(ScreenCells& screen) {
    screen.WrapPending = false;
    if (screen.Row < screen.Rows) {
        ++screen.Row;
        return false;
    }
    ScrollUp(screen, TopRow(screen));
    return true;
}

void CarriageReturn(ScreenCells& screen) {
    screen.Column = 1;
    screen.WrapPending = false;
}

BackspaceMove Backspace(ScreenCells& screen) {
    // The cursor still stands on the last column, on the character just written, so dropping the
    // flag is the whole step back.
    if (screen.WrapPending) {
        screen.WrapPending = false;
        return BackspaceMove::KeptAtEnd;
    }
    if (screen.Column <= 1) return BackspaceMove::None;
    --screen.Column;
    return BackspaceMove::Back;
}

ScreenPos CursorPosition(const ScreenCells& screen) {
    return {screen.Column, screen.Row - TopRow(screen) + 1};
}

void GotoXY(ScreenCells& screen, int column, int row) {
    screen.Column = column;
    screen.Row = TopRow(screen) + row - 1;
    ClampCursor(screen);
    screen.WrapPending = false;
}

ScreenPos PositionBack(const ScreenCells& screen, int count) {
    const int top = TopRow(screen);
    // With 80 columns, column 5 and count 10, 4 - 10 = -6 becomes 74 one row up, that is column
    // 75. A count reaching above the window stops at its first cell.
    int column = (screen.WrapPending ? screen.Columns : screen.Column - 1) - count;  // from 0
    int row = screen.Row;
    for (; column < 0 && row > top; --row) column += screen.Columns;
    return {std::max(column, 0) + 1, row - top + 1};
}

void SetWindow(ScreenCells& screen, Window w) {
    screen.CurrentWindow = w;
    ClampCursor(screen);
}

void ClearWindow(ScreenCells& screen) {
    screen.Row = TopRow(screen);
    screen.Column = 1;
    screen.WrapPending = false;
    BlankRows(screen, TopRow(screen), screen.Rows);
}

// Shrinking from 25 to 20 rows with the cursor on row 24 scrolls four times and leaves it on row
// 20.
void ResizeScreenCells(ScreenCells& screen, int columns, int rows) {
    // The cursor's row is kept: the rows above it go up out of the window.
    for (; screen.Row > rows && screen.Row > 2; --screen.Row) ScrollUp(screen, 2);
    // The old cells are set aside because a new width changes each index after the first row.
    std::vector<ScreenCell> old = std::move(screen.Cells);
    const int oldColumns = screen.Columns;
    const int oldRows = screen.Rows;
    screen.Columns = columns;
    screen.Rows = rows;
    screen.Cells.assign(static_cast<std::size_t>(columns * rows), ScreenCell{});
    for (int r = 1; r <= std::min(rows, oldRows); ++r)
        for (int c = 1; c <= std::min(columns, oldColumns); ++c)
            CellAt(screen, r, c) = old[CellIndex(oldColumns, r, c)];
    ClampCursor(screen);
}

void AppendScreenGlyph(std::string& out, unsigned char c) {
    if (c == 127)
        out += "\u2302";
    else
        AppendCp437AsUtf8(out, c);
}

}  // namespace yarne
