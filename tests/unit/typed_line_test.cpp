// The line being typed, drawn anew after each edit, where it is longer than
// a row: on a screen the front end keeps (cursor moves back through the
// rows it ran on into, a scroll at the bottom row) and on a terminal that
// keeps its scrollback (relative moves only). Each is drawn on a screen of
// cells that wraps as a terminal does, and must show the line as it is and
// the cursor where it is after every step.
#include "platform/typed_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/screen/screen_cells.h"
#include "frontend/terminal/typed_line_view.h"
#include "platform/platform.h"

namespace yarne {
namespace {

// The terminal's side: characters, carriage return, and the relative moves
// (ESC [ n A, B, C).
void ApplyTerminalBytes(ScreenCells& screen, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            CarriageReturn(screen);
        } else if (c == '\n') {
            LineFeed(screen);
        } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            std::size_t end = i + 2;
            int count = 0;
            for (; end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9'; ++end)
                count = count * 10 + (bytes[end] - '0');
            const ScreenPos at = CursorPosition(screen);
            const char final = bytes[end];
            if (final == 'A') GotoXY(screen, at.Column, at.Row - count);
            if (final == 'B') GotoXY(screen, at.Column, at.Row + count);
            if (final == 'C') GotoXY(screen, at.Column + count, at.Row);
            i = end;
        } else {
            PutChar(screen, static_cast<unsigned char>(c));
        }
    }
}

// A front end that keeps its own screen: writes and moves back on the cells.
class CellsScreen : public Platform {
  public:
    explicit CellsScreen(ScreenCells& cells) : cells_(cells) {}
    void Write(std::string_view text) override { ApplyTerminalBytes(cells_, text); }
    void MoveCursorBack(int count) override {
        const ScreenPos back = PositionBack(cells_, count);
        yarne::GotoXY(cells_, back.Column, back.Row);
    }
    void SetWindow(Window) override {}
    ScreenPos CursorPosition() override { return yarne::CursorPosition(cells_); }
    void GotoXY(int column, int row) override { yarne::GotoXY(cells_, column, row); }
    void ClearWindow() override {}
    void SetCursorShape(CursorShape) override {}
    void SetColours(int, int) override {}
    bool IsMonochrome() override { return false; }
    void Flush() override {}
    bool KeyPressed() override { return false; }
    int ReadKey() override { return 0; }
    std::string ReadLine() override { return {}; }
    std::uint8_t PrintByte(std::uint8_t) override { return 0; }
    std::uint8_t PrinterStatus() override { return 0; }
    void Delay(int) override {}
    void Tone(int, int) override {}

  private:
    ScreenCells& cells_;
};

struct LineState {
    std::string Text;
    std::size_t Cursor;
};

struct TypedLineCase {
    const char* Name;
    int Width;
    int Rows;
    int Start;  // the prompt's length: where the line starts on its row
    std::vector<LineState> Steps;
};

std::string RowText(const ScreenCells& screen, int row) {
    std::string text;
    for (int c = 1; c <= screen.Columns; ++c)
        text += static_cast<char>(CellAt(screen, row, c).Char);
    return text;
}

// The screen from the prompt's row on, as one text without the blanks after.
std::string ShownFrom(const ScreenCells& screen, int firstRow) {
    std::string shown;
    for (int r = firstRow; r <= screen.Rows; ++r) shown += RowText(screen, r);
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
}

// Where the cursor should be: row and column on the screen for `cursor`
// characters into the line, the line's first row being `firstRow`.
ScreenPos Expected(const TypedLineCase& c, int firstRow, std::size_t cursor) {
    const int place = c.Start + static_cast<int>(cursor);
    return {place % c.Width + 1, firstRow + place / c.Width};
}

ScreenCells PromptedScreen(const TypedLineCase& c) {
    ScreenCells screen = MakeScreenCells(c.Width, c.Rows);
    SetWindow(screen, Window::FullScreen);
    GotoXY(screen, 1, c.Rows);  // the prompt on the last row: a second row scrolls
    for (int i = 0; i < c.Start; ++i) PutChar(screen, '>');
    return screen;
}

// The cursor as it is seen: one that waits at a row's end is after it.
ScreenPos SeenCursor(const ScreenCells& screen) {
    if (screen.WrapPending) return {1, screen.Row + 1};
    return {screen.Column, screen.Row};
}

class TypedLineDrawing : public ::testing::TestWithParam<TypedLineCase> {};

void CheckStep(const TypedLineCase& c, const ScreenCells& screen, const LineState& now,
               int firstRow, std::size_t step) {
    const std::string want = std::string(static_cast<std::size_t>(c.Start), '>') + now.Text;
    ASSERT_EQ(ShownFrom(screen, firstRow), want) << "after step " << step;
    const ScreenPos seen = SeenCursor(screen);
    const ScreenPos at = Expected(c, firstRow, now.Cursor);
    EXPECT_EQ(seen.Row, at.Row) << "after step " << step;
    EXPECT_EQ(seen.Column, at.Column) << "after step " << step;
}

TEST_P(TypedLineDrawing, OnAScreenOfItsOwn) {
    const TypedLineCase& c = GetParam();
    ScreenCells screen = PromptedScreen(c);
    CellsScreen platform(screen);
    LineState was{"", 0};
    int widest = 0;
    for (std::size_t step = 0; step < c.Steps.size(); ++step) {
        const LineState& now = c.Steps[step];
        platform.ShowTypedLine({was.Text, was.Cursor}, {now.Text, now.Cursor});
        widest = std::max(widest, static_cast<int>(now.Text.size()));
        const int firstRow = c.Rows - (c.Start + std::max(widest, 1) - 1) / c.Width;
        CheckStep(c, screen, now, firstRow, step);
        was = now;
    }
}

TEST_P(TypedLineDrawing, OnATerminalThatKeepsItsScrollback) {
    const TypedLineCase& c = GetParam();
    ScreenCells screen = PromptedScreen(c);
    std::string bytes;
    TypedLineView view = StartTypedLineView(c.Width, c.Start, bytes);
    LineState was{"", 0};
    int widest = 0;
    for (std::size_t step = 0; step < c.Steps.size(); ++step) {
        const LineState& now = c.Steps[step];
        bytes += TypedLineBytes(view, {was.Text, was.Cursor}, {now.Text, now.Cursor});
        ApplyTerminalBytes(screen, bytes);
        bytes.clear();
        widest = std::max(widest, static_cast<int>(now.Text.size()));
        const int firstRow = c.Rows - (c.Start + std::max(widest, 1) - 1) / c.Width;
        CheckStep(c, screen, now, firstRow, step);
        was = now;
    }
}

const std::string kLong = "EXAMINE THE LAMP AND THE GATE";  // 29 characters

INSTANTIATE_TEST_SUITE_P(
    Edits, TypedLineDrawing,
    ::testing::Values(
        TypedLineCase{"TypedOnIntoTheNextRow",
                      20,
                      4,
                      6,
                      {{"E", 1}, {"EX", 2}, {kLong.substr(0, 14), 14}, {kLong, 29}}},
        TypedLineCase{"BackAcrossTheWrapAndInserted",
                      20,
                      4,
                      6,
                      {{kLong, 29},
                       {kLong, 10},
                       {"EXAMINE THQE LAMP AND THE GATE", 11},
                       {"EXAMINE THQE LAMP AND THE GATE", 0}}},
        TypedLineCase{"ErasedBackAcrossTheWrap",
                      20,
                      4,
                      6,
                      {{kLong, 29},
                       {kLong, 16},
                       {"EXAMINE THE LAM AND THE GATE", 13},
                       {"EXAMINE THE AND THE GATE", 12}}},
        TypedLineCase{"EndingAtTheRowsEdge",
                      20,
                      4,
                      6,
                      {{"EXAMINE THE LA", 14},
                       {"EXAMINE THE LA", 3},
                       {"EXAMINE THE LA", 14},
                       {"EXAMINE THE L", 13}}},
        TypedLineCase{"HomeAndEndOnThreeRows",
                      12,
                      5,
                      4,
                      {{kLong, 29}, {kLong, 0}, {kLong, 29}, {"X" + kLong, 1}, {"", 0}}},
        TypedLineCase{"ShortenedFromTwoRowsToOne", 20, 4, 6, {{kLong, 29}, {"LOOK", 4}}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace yarne
