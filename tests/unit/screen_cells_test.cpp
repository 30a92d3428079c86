// The text screen the terminal and browser front ends keep: wrapping at the
// last column, the scroll of the current window under the status line,
// backspace and carriage return after a wrap, and the cursor held inside
// the current window.
#include "frontend/screen/screen_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace yarne {
namespace {

// Text as the front ends write it: control bytes move the cursor.
void Apply(ScreenCells& screen, std::string_view text) {
    // The results of PutChar, LineFeed and Backspace are dropped here, so a test that needs to
    // know whether the window scrolled or how the cursor went back must call them itself, as
    // SayHowTheCursorWent does.
    for (char ch : text) {
        switch (ch) {
            case '\r':
                CarriageReturn(screen);
                break;
            case '\n':
                LineFeed(screen);
                break;
            case '\b':
                Backspace(screen);
                break;
            default:
                // The cast keeps bytes from 128 up positive where char is signed; without it a
                // block character such as 0xdb would arrive as a negative number.
                PutChar(screen, static_cast<unsigned char>(ch));
        }
    }
}

// A row's characters without the blanks after them.
std::string RowText(const ScreenCells& screen, int row) {
    std::string text;
    // Rows and columns count from 1, so the loop includes screen.Columns itself.
    for (int c = 1; c <= screen.Columns; ++c)
        text += static_cast<char>(CellAt(screen, row, c).Char);
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text is
    // erased and the row reads as "". Blanks before or between characters stay.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A screen with a status line on row 1 and a line at the top of the window.
ScreenCells ScreenWithStatusLine() {
    // GotoXY counts from the top of the current window, so each SetWindow has to come before its
    // GotoXY: the first (1, 1) is screen row 1, the second is screen row 2. The caller gets the
    // scroll window current and the cursor just after "first", on row 2, column 6.
    ScreenCells screen = MakeScreenCells(kScreenColumns, kScreenRows);
    SetWindow(screen, Window::FullScreen);
    GotoXY(screen, 1, 1);
    Apply(screen, "STATUS");
    SetWindow(screen, Window::Scroll);
    GotoXY(screen, 1, 1);
    Apply(screen, "first");
    return screen;
}

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string Repeat(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

// Exactly one row of 80 characters. Written from column 1 it ends on the last column with the wrap
// still pending, which is the state many of the cases below start from.
const std::string kFullRow = Repeat('a', kScreenColumns);

// Two coordinate systems meet in a case. Start counts within the window and gives the column
// first, while Row, Column and Rows are screen coordinates. In the scroll window Start {1, 2} is
// therefore screen row 3, column 1.
struct WriteCase {
    // Becomes part of the test's name, so it must be unique in its table and hold nothing but
    // letters, digits and underscores.
    const char* Name;
    Window In;
    ScreenPos Start;  // within the window
    std::string Text;
    int Row;  // the cursor afterwards, screen coordinates
    int Column;
    // True when the last character written landed on the last column and nothing has followed it.
    // The cursor then still stands on column 80, so Column alone cannot tell this state from a
    // plain move there.
    bool WrapPending;
    // Rows left out of the list are not checked. An empty text asks for a blank row.
    std::vector<std::pair<int, std::string>> Rows;  // screen row, its text
};

class Writing : public ::testing::TestWithParam<WriteCase> {};

TEST_P(Writing, FollowsTheScreenRules) {
    const WriteCase& c = GetParam();
    ScreenCells screen = ScreenWithStatusLine();
    SetWindow(screen, c.In);
    // Has to follow SetWindow, both because the start is relative to that window and because the
    // switch itself may move the cursor.
    GotoXY(screen, c.Start.Column, c.Start.Row);
    Apply(screen, c.Text);
    EXPECT_EQ(screen.Row, c.Row);
    EXPECT_EQ(screen.Column, c.Column);
    EXPECT_EQ(screen.WrapPending, c.WrapPending);
    for (const auto& [row, text] : c.Rows) EXPECT_EQ(RowText(screen, row), text) << "row " << row;
}

// Two cases traced. From column 75, "abcdef" fills columns 75 to 80 of row 3, "g" wraps to row 4,
// column 1, and "h" leaves the cursor on column 3. After a full row, a line feed uses up the
// pending wrap and goes down one row but keeps column 80, so "b" lands at row 4, column 80 and the
// wrap is pending again. In the bottom-row cases the scroll moves rows 2 to 25 up by one, which is
// why "first" vanishes from row 2 while "STATUS" stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, Writing,
    ::testing::Values(
        WriteCase{"LastColumnWaitsForTheNext",
                  Window::Scroll,
                  {1, 2},
                  kFullRow,
                  3,
                  80,
                  true,
                  {{3, kFullRow}, {4, ""}}},
        WriteCase{"NextCharacterWrapsToColumnOne",
                  Window::Scroll,
                  {1, 2},
                  kFullRow + "b",
                  4,
                  2,
                  false,
                  {{3, kFullRow}, {4, "b"}}},
        WriteCase{"WrapStartsOnTheCurrentRowsColumnOne",
                  Window::Scroll,
                  {75, 2},
                  "abcdefgh",
                  4,
                  3,
                  false,
                  {{3, Repeat(' ', 74) + "abcdef"}, {4, "gh"}}},
        WriteCase{"BackspaceAfterWrapStaysOnTheLastColumn",
                  Window::Scroll,
                  {1, 2},
                  kFullRow + "\bx",
                  3,
                  80,
                  true,
                  {{3, Repeat('a', 79) + "x"}, {4, ""}}},
        WriteCase{"SecondBackspaceAfterWrapMovesBack",
                  Window::Scroll,
                  {1, 2},
                  kFullRow + "\b\bx",
                  3,
                  80,
                  false,
                  {{3, Repeat('a', 78) + "xa"}}},
        WriteCase{"BackspaceMovesBack", Window::Scroll, {1, 2}, "ab\bc", 3, 3, false, {{3, "ac"}}},
        WriteCase{
            "BackspaceStopsAtColumnOne", Window::Scroll, {1, 2}, "\b\bx", 3, 2, false, {{3, "x"}}},
        WriteCase{"CarriageReturnAfterWrapStaysOnTheRow",
                  Window::Scroll,
                  {1, 2},
                  kFullRow + "\rb",
                  3,
                  2,
                  false,
                  {{3, "b" + Repeat('a', 79)}, {4, ""}}},
        WriteCase{"LineFeedAfterWrapGoesDownOnce",
                  Window::Scroll,
                  {1, 2},
                  kFullRow + "\nb",
                  4,
                  80,
                  true,
                  {{3, kFullRow}, {4, Repeat(' ', 79) + "b"}, {5, ""}}},
        WriteCase{"LineFeedOnTheBottomScrollsUnderTheStatusLine",
                  Window::Scroll,
                  {1, 24},
                  "last\r\nnew",
                  25,
                  4,
                  false,
                  {{1, "STATUS"}, {2, ""}, {24, "last"}, {25, "new"}}},
        WriteCase{"WrapOnTheBottomScrollsUnderTheStatusLine",
                  Window::Scroll,
                  {1, 24},
                  kFullRow + "b",
                  25,
                  2,
                  false,
                  {{1, "STATUS"}, {24, kFullRow}, {25, "b"}}},
        WriteCase{"TheFullScreenScrollsTheStatusLineAway",
                  Window::FullScreen,
                  {1, 25},
                  "x\r\n",
                  25,
                  1,
                  false,
                  {{1, "first"}, {24, "x"}, {25, ""}}},
        WriteCase{"LineFeedAboveTheBottomDoesNotScroll",
                  Window::Scroll,
                  {3, 23},
                  "\n",
                  25,
                  3,
                  false,
                  {{1, "STATUS"}, {2, "first"}}}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.Name); });

struct GotoCase {
    const char* Name;
    Window In;
    // Column first, counted within the window; it may lie outside on either side, zero and
    // negative numbers included.
    ScreenPos Asked;
    int Row;  // where the cursor goes, screen coordinates
    int Column;
    ScreenPos Reported;  // CursorPosition, within the window
};

class Positioning : public ::testing::TestWithParam<GotoCase> {};

// GotoXY and CursorPosition are checked as a pair: the clamped position is read once from the
// screen's own fields and once converted back to the window's count.
TEST_P(Positioning, StaysInsideTheWindow) {
    const GotoCase& c = GetParam();
    ScreenCells screen = MakeScreenCells(kScreenColumns, kScreenRows);
    Apply(screen, kFullRow);  // a pending wrap does not survive the move
    SetWindow(screen, c.In);
    GotoXY(screen, c.Asked.Column, c.Asked.Row);
    EXPECT_EQ(screen.Row, c.Row);
    EXPECT_EQ(screen.Column, c.Column);
    EXPECT_FALSE(screen.WrapPending);
    const ScreenPos at = CursorPosition(screen);
    EXPECT_EQ(at.Column, c.Reported.Column);
    EXPECT_EQ(at.Row, c.Reported.Row);
}

// In the scroll window the screen row is the window row plus one, so 1 becomes 2 and 24 becomes
// 25. Clamping comes in window terms: {0, -3} ends as {1, 1}, screen row 2, and {200, 300} as {80,
// 24}, screen row 25. In the full screen both counts agree and row 25 can be asked for directly.
INSTANTIATE_TEST_SUITE_P(
    Cases, Positioning,
    ::testing::Values(
        GotoCase{"ScrollWindowRowOneIsScreenRowTwo", Window::Scroll, {5, 1}, 2, 5, {5, 1}},
        GotoCase{"ScrollWindowBottom", Window::Scroll, {80, 24}, 25, 80, {80, 24}},
        GotoCase{"ScrollWindowClampsAboveAndLeft", Window::Scroll, {0, -3}, 2, 1, {1, 1}},
        GotoCase{"ScrollWindowClampsBelowAndRight", Window::Scroll, {200, 300}, 25, 80, {80, 24}},
        GotoCase{"FullScreenReachesTheStatusLine", Window::FullScreen, {1, 1}, 1, 1, {1, 1}},
        GotoCase{"FullScreenClampsBelow", Window::FullScreen, {81, 26}, 25, 80, {80, 25}}),
    [](const ::testing::TestParamInfo<GotoCase>& info) { return std::string(info.param.Name); });

TEST(ScreenWindows, SwitchingKeepsTheCursorWhereTheNewWindowAllows) {
    ScreenCells screen = MakeScreenCells(kScreenColumns, kScreenRows);
    SetWindow(screen, Window::FullScreen);
    GotoXY(screen, 30, 1);
    // The cursor is pulled to the nearest row of the window and keeps its column.
    SetWindow(screen, Window::Scroll);  // row 1 lies outside the scroll window
    EXPECT_EQ(screen.Row, 2);
    EXPECT_EQ(screen.Column, 30);
    // Row 10 of the scroll window is screen row 11. The switch to the full screen leaves the
    // cursor on that spot, so CursorPosition now reports 11 where the scroll window would have
    // said 10.
    GotoXY(screen, 7, 10);
    SetWindow(screen, Window::FullScreen);
    EXPECT_EQ(screen.Row, 11);
    EXPECT_EQ(screen.Column, 7);
    EXPECT_EQ(CursorPosition(screen).Row, 11);
}

TEST(ScreenWindows, ClearingTheScrollWindowKeepsTheStatusLine) {
    ScreenCells screen = ScreenWithStatusLine();
    Apply(screen, "\r\nmore");
    // Set after the text is written, so the status line keeps the colours it was drawn in and the
    // cleared cells take the new ones.
    SetColours(screen, 14, 1);
    ClearWindow(screen);
    EXPECT_EQ(RowText(screen, 1), "STATUS");
    // Column 10 lies beyond the six letters of "STATUS": the blank part of the status line must
    // keep its colours as well.
    EXPECT_EQ(CellAt(screen, 1, 10).Colours, 7);
    for (int r = 2; r <= kScreenRows; ++r) {
        EXPECT_EQ(RowText(screen, r), "") << "row " << r;
        // A cell packs both colours in one number, foreground plus 16 times background, here 14 +
        // 16 = 30. The last column is checked because a clear that stopped short of it would leave
        // the text looking right.
        EXPECT_EQ(CellAt(screen, r, 80).Colours, 14 + 16 * 1) << "row " << r;
    }
    EXPECT_EQ(screen.Row, 2);
    EXPECT_EQ(screen.Column, 1);
}

TEST(ScreenColours, CellsAndScrolledInRowsTakeTheCurrentColours) {
    ScreenCells screen = MakeScreenCells(kScreenColumns, kScreenRows);
    // The numbers wrap into range: 28 becomes foreground 12 and 11 becomes background 3.
    SetColours(screen, 12 + 16, 3 + 8);  // only 16 foregrounds and 8 backgrounds
    EXPECT_EQ(screen.Foreground, 12);
    EXPECT_EQ(screen.Background, 3);
    // A new screen starts in the scroll window, so this is screen row 25. The line feed after "x"
    // scrolls it up, which is why the letter is looked for on row 24.
    GotoXY(screen, 1, 24);
    Apply(screen, "x\n");
    EXPECT_EQ(CellAt(screen, 24, 1).Colours, 12 + 16 * 3);
    EXPECT_EQ(CellForeground(CellAt(screen, 24, 1)), 12);
    EXPECT_EQ(CellBackground(CellAt(screen, 24, 1)), 3);
    // Nothing was written at column 40, so its colours come from the scroll filling the new row.
    EXPECT_EQ(CellAt(screen, 25, 40).Colours, 12 + 16 * 3);  // the new bottom row
    EXPECT_EQ(CellAt(screen, 23, 40).Colours, 7);
}

// What a front end mirroring the screen is told.
TEST(ScreenMoves, SayHowTheCursorWent) {
    ScreenCells screen = MakeScreenCells(kScreenColumns, kScreenRows);
    GotoXY(screen, 80, 23);
    // Filling the last column does not scroll or move down; the wrap waits for the next character.
    // The first Backspace only gives up that wait and stays on column 80, and the second one
    // really moves, to column 79.
    EXPECT_FALSE(PutChar(screen, 'a'));
    EXPECT_EQ(Backspace(screen), BackspaceMove::KeptAtEnd);
    EXPECT_EQ(Backspace(screen), BackspaceMove::Back);
    // Window row 23 is screen row 24, one above the bottom, so the first line feed below has room
    // to go down and the second has not.
    GotoXY(screen, 1, 23);
    EXPECT_EQ(Backspace(screen), BackspaceMove::None);
    EXPECT_FALSE(LineFeed(screen));  // to the bottom row
    EXPECT_TRUE(LineFeed(screen));   // the window scrolls
    // The line feeds kept column 1, so this fills row 25 exactly and leaves the wrap pending for
    // the next PutChar.
    Apply(screen, kFullRow);
    EXPECT_TRUE(PutChar(screen, 'b'));  // a new line first, which scrolled
    EXPECT_EQ(RowText(screen, 24), kFullRow);
    EXPECT_EQ(RowText(screen, 25), "b");
}

// A larger terminal window: the extra rows and columns are part of the
// scroll window; shrinking keeps what fits and brings the cursor inside.
TEST(ScreenResize, KeepsWhatFitsAndTheCursorInside) {
    ScreenCells screen = MakeScreenCells(100, 30);
    GotoXY(screen, 1, 28);
    Apply(screen, Repeat('a', 100) + "b");  // wraps at the 100th column
    EXPECT_EQ(RowText(screen, 29), Repeat('a', 100));
    EXPECT_EQ(RowText(screen, 30), "b");
    GotoXY(screen, 1, 1);
    Apply(screen, Repeat('k', 90));
    // Screen row 21, column 100. The row still fits in 25 rows, so the shrink moves the cursor
    // sideways to column 80 and not up, and rows 26 to 30 are cut off at the bottom.
    GotoXY(screen, 100, 20);
    ResizeScreenCells(screen, 80, 25);
    EXPECT_EQ(screen.Row, 21);
    EXPECT_EQ(screen.Column, 80);
    EXPECT_EQ(RowText(screen, 2), Repeat('k', 80));
    ResizeScreenCells(screen, 90, 31);
    EXPECT_EQ(screen.Cells.size(), 90u * 31u);
    EXPECT_EQ(RowText(screen, 2), Repeat('k', 80));  // what was cut off stays lost
    EXPECT_EQ(RowText(screen, 31), "");
}

TEST(ScreenResize, FewerRowsThanTheCursorsScrollItsRowIntoTheWindow) {
    ScreenCells screen = MakeScreenCells(80, 25);
    SetWindow(screen, Window::FullScreen);
    GotoXY(screen, 1, 1);
    Apply(screen, "status");  // row 1 stays where it is
    SetWindow(screen, Window::Scroll);
    // Each row is labelled with its screen number, hence row - 1 for the window. The cursor ends
    // on the bottom row, which the resize is about to take away.
    for (int row = 2; row <= 25; ++row) {
        GotoXY(screen, 1, row - 1);
        Apply(screen, "row " + std::to_string(row));
    }
    Apply(screen, " typed");
    // Losing one row while the cursor stands on the last one scrolls the window up by one: "row 2"
    // goes, "row 3" takes screen row 2, and the line being typed moves from row 25 to 24. Column
    // 13 follows from the 12 characters of "row 25 typed".
    ResizeScreenCells(screen, 80, 24);
    EXPECT_EQ(screen.Row, 24);
    EXPECT_EQ(screen.Column, 13);
    EXPECT_EQ(RowText(screen, 1), "status");
    EXPECT_EQ(RowText(screen, 2), "row 3");
    EXPECT_EQ(RowText(screen, 24), "row 25 typed");
}

TEST(ScreenGlyphs, ShowThePcCharacterSet) {
    // Each call appends to the same string, so one comparison covers all three. Code 127 is a
    // visible glyph in this set, a small house, and 0xdb is the full block.
    std::string out;
    AppendScreenGlyph(out, 'A');
    AppendScreenGlyph(out, 127);
    AppendScreenGlyph(out, 0xdb);
    EXPECT_EQ(out, "A\u2302\u2588");
}

}  // namespace
}  // namespace yarne
