#include "frontend/terminal/terminal_screen.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace yarne {
namespace {

constexpr std::string_view kBlockCursor = "\x1b[2 q";
constexpr std::string_view kDefaultCursor = "\x1b[0 q";

// PC colour numbers 0..7 in ANSI order (the PC has blue and red swapped).
constexpr std::array<int, 8> kAnsiColour{0, 4, 2, 6, 1, 5, 3, 7};

std::string_view Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

std::string Csi(int a, int b, char final) {
    return "\x1b[" + std::to_string(a) + ";" + std::to_string(b) + final;
}

}  // namespace

std::string ColourSequence(int foreground, int background, bool monochrome) {
    foreground &= 15;
    background &= 7;
    if (monochrome) {
        // Light backgrounds show as reverse video, bright text as bold.
        std::string s = "\x1b[0";
        if (background != 0) s += ";7";
        if (foreground >= 8 && background == 0) s += ";1";
        return s + "m";
    }
    int fg = foreground >= 8 ? 90 + kAnsiColour[foreground - 8] : 30 + kAnsiColour[foreground];
    return "\x1b[0;" + std::to_string(fg) + ";" + std::to_string(40 + kAnsiColour[background]) +
           "m";
}

namespace {

void ApplyWindow(TerminalScreen& s) {
    // Setting the scroll region homes the terminal's cursor.
    s.Pending += Csi(TopRow(s.Cells), s.Cells.Rows, 'r');
    s.Cells.WrapPending = false;
}

void ApplyColours(TerminalScreen& s) {
    s.Pending += ColourSequence(s.Cells.Foreground, s.Cells.Background, s.Monochrome);
}

// Sends the tracked position.
void MoveCursor(TerminalScreen& s) {
    s.Pending += Csi(s.Cells.Row, s.Cells.Column, 'H');
}

// Each row from its first column; the colours change only where the cells' do.
void DrawRows(TerminalScreen& s, int first, int last) {
    int shown = -1;
    for (int r = first; r <= last; ++r) {
        s.Pending += Csi(r, 1, 'H');
        for (int c = 1; c <= s.Cells.Columns; ++c) {
            const ScreenCell cell = CellAt(s.Cells, r, c);
            if (cell.Colours != shown) {
                s.Pending +=
                    ColourSequence(CellForeground(cell), CellBackground(cell), s.Monochrome);
                shown = cell.Colours;
            }
            AppendScreenGlyph(s.Pending, cell.Char);
        }
    }
}

void RedrawStatusLine(TerminalScreen& s) {
    DrawRows(s, 1, 1);
    ApplyColours(s);
    s.Cells.WrapPending = false;
    MoveCursor(s);
}

// The terminal wraps by itself: after the last column it moves on with the
// next character, as the copy does.
void PutChar(TerminalScreen& s, unsigned char c) {
    if (PutChar(s.Cells, c)) s.Pending += "\r\n";
    AppendScreenGlyph(s.Pending, c);
}

void CarriageReturn(TerminalScreen& s) {
    s.Pending += '\r';
    CarriageReturn(s.Cells);
}

// At the bottom the terminal scrolls its scroll region, as the copy does.
void LineFeed(TerminalScreen& s) {
    // Put the terminal's cursor plainly on the last column first.
    if (s.Cells.WrapPending) MoveCursor(s);
    s.Pending += '\n';
    LineFeed(s.Cells);
}

void Backspace(TerminalScreen& s) {
    switch (Backspace(s.Cells)) {
        case BackspaceMove::KeptAtEnd:
            MoveCursor(s);  // the terminal's cursor plainly on the last column written
            break;
        case BackspaceMove::Back:
            s.Pending += '\b';
            break;
        case BackspaceMove::None:
            break;
    }
}

}  // namespace

bool NoColourAsked() {
    return !Env("NO_COLOR").empty();
}

bool TerminalHasNoColours() {
    if (NoColourAsked()) return true;
    std::string_view term = Env("TERM");
    return term.empty() || term == "dumb" || term.starts_with("vt");
}

// The linux console prints the cursor-style sequence instead of obeying it.
bool TerminalHasCursorStyles() {
    return !Env("TERM").starts_with("linux");
}

void StartScreen(TerminalScreen& s, int columns, int rows) {
    s.Cells = MakeScreenCells(columns, rows);
    s.Pending += kEnterScreen;
    ApplyColours(s);
    s.Pending += "\x1b[2J";
    ApplyWindow(s);
    MoveCursor(s);
}

void WriteText(TerminalScreen& s, std::string_view text) {
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\r':
                CarriageReturn(s);
                break;
            case '\n':
                LineFeed(s);
                break;
            case '\b':
                Backspace(s);
                break;
            case '\a':
                s.Pending += '\a';
                break;
            default:
                if (c >= 32) PutChar(s, c);
        }
    }
}

void SetWindow(TerminalScreen& s, Window w) {
    SetWindow(s.Cells, w);
    ApplyWindow(s);
    MoveCursor(s);
}

void GotoXY(TerminalScreen& s, int column, int row) {
    GotoXY(s.Cells, column, row);
    MoveCursor(s);
}

void ClearWindow(TerminalScreen& s) {
    ClearWindow(s.Cells);
    MoveCursor(s);
    s.Pending += "\x1b[J";  // to the end of the screen, in the current colours
}

void SetCursorShape(TerminalScreen& s, CursorShape shape) {
    s.Shape = shape;
    switch (shape) {
        case CursorShape::Hidden:
            s.Pending += kHideCursor;
            break;
        case CursorShape::Typing:
            if (s.CursorStyles) s.Pending += kBlockCursor;
            s.Pending += kShowCursor;
            break;
        case CursorShape::Normal:
            if (s.CursorStyles) s.Pending += kDefaultCursor;
            s.Pending += kShowCursor;
            break;
    }
}

void SetColours(TerminalScreen& s, int foreground, int background) {
    SetColours(s.Cells, foreground, background);
    ApplyColours(s);
}

bool ResizeScreen(TerminalScreen& s, int columns, int rows) {
    // The cursor moves into what is left of the window.
    const int rowsBefore = s.Cells.Rows;
    ResizeScreenCells(s.Cells, columns, rows);
    ApplyWindow(s);
    RedrawStatusLine(s);
    return s.Cells.Rows < rowsBefore;
}

void RedrawScreen(TerminalScreen& s) {
    const bool wrapPending = s.Cells.WrapPending;
    s.Pending.clear();
    s.Pending += kEnterScreen;
    s.Pending += "\x1b[r";
    DrawRows(s, 1, s.Cells.Rows);
    ApplyColours(s);
    ApplyWindow(s);
    SetCursorShape(s, s.Shape);
    MoveCursor(s);
    s.Cells.WrapPending = wrapPending;
}

std::string LastScreenText(const ScreenCells& cells) {
    std::vector<std::string> lines;
    for (int r = 2; r <= cells.Rows; ++r) {
        std::string line;
        for (int c = 1; c <= cells.Columns; ++c) AppendScreenGlyph(line, CellAt(cells, r, c).Char);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) text += lines[i] + "\r\n";
    return text;
}

}  // namespace yarne
