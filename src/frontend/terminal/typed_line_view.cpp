/*
 * Turns each edit of a typed line into the bytes that redraw it. The view mirrors where the
 * terminal's cursor stands, and every byte string must reach the terminal in order, since the next
 * one is worked out from that position. FlowTypedLine makes a view at its first Bytes and drops it
 * in End.
 */
#include "frontend/terminal/typed_line_view.h"

#include <algorithm>

#include "frontend/screen/screen_cells.h"

namespace yarne {
namespace {

void Put(TypedLineView& v, unsigned char c, std::string& out) {
    if (v.WrapPending) {
        ++v.Row;
        v.Column = 0;
        v.WrapPending = false;
    }
    v.Rows = std::max(v.Rows, v.Row);
    AppendScreenGlyph(out, c);
    if (v.Column == v.Width - 1)
        v.WrapPending = true;
    else
        ++v.Column;
}

// A count of 0 must write nothing, as terminals take a 0 here as 1; so of MoveTo's up and down
// calls at most one writes.
void Sequence(std::string& out, int count, char final) {
    if (count > 0) out += "\x1b[" + std::to_string(count) + final;
}

// The cursor to the line's character `index` (or just after its end).
void MoveTo(TypedLineView& v, std::size_t index, std::string_view text, std::string& out) {
    // With Width 80 and Start 75, index 10 is place 85: row 1, column 5.
    const int place = v.Start + static_cast<int>(index);
    const int row = place / v.Width;
    const int column = place % v.Width;
    if (v.WrapPending && column == 0 && row == v.Row + 1) return;  // the next character wraps there
    if (column == 0 && row > v.Rows && index > 0) {
        // After the line's end on a row not begun: the last character is
        // written again, and the terminal waits at the row's end as it did.
        MoveTo(v, index - 1, text, out);
        Put(v, static_cast<unsigned char>(text[index - 1]), out);
        return;
    }
    // With a wrap pending the move is still sent, or the next character would land on the row
    // below.
    if (row == v.Row && column == v.Column && !v.WrapPending) return;
    Sequence(out, v.Row - row, 'A');
    Sequence(out, row - v.Row, 'B');
    out += '\r';
    Sequence(out, column, 'C');
    v.Row = row;
    v.Column = column;
    v.WrapPending = false;
}

}  // namespace

TypedLineView StartTypedLineView(int width, int column, std::string& out) {
    TypedLineView v;
    v.Width = std::max(width, 1);
    if (column >= v.Width) {
        out += "\r\n";
        column = 0;
    }
    v.Start = v.Column = std::max(column, 0);
    return v;
}

std::string TypedLineBytes(TypedLineView& v, TypedLineShown was, TypedLineShown now) {
    std::string out;
    // Drawing starts no further right than the old cursor.
    const std::size_t from = std::min(SharedStart(was, now), was.Cursor);
    MoveTo(v, from, was.Text, out);
    for (std::size_t i = from; i < now.Text.size(); ++i)
        Put(v, static_cast<unsigned char>(now.Text[i]), out);
    // Going from "north" to "no" writes three blanks over "rth".
    for (std::size_t i = now.Text.size(); i < was.Text.size(); ++i) Put(v, ' ', out);
    MoveTo(v, now.Cursor, now.Text, out);
    return out;
}

int TypedLineEndColumn(const TypedLineView& v) {
    return v.WrapPending ? v.Width : v.Column;
}

std::string FlowTypedLine::Bytes(const FlowState& flow, TypedLineShown was, TypedLineShown now) {
    std::string out;
    // The flow's width and column count only here, until End resets the view.
    if (!view_) view_ = StartTypedLineView(flow.Width, flow.Column, out);
    out += TypedLineBytes(*view_, was, now);
    length_ = now.Text.size();
    return out;
}

void FlowTypedLine::End(FlowState& flow) {
    if (!view_) return;
    flow.Column = TypedLineEndColumn(*view_);
    // An empty line leaves the flow's line record untouched.
    if (length_ > 0) {
        if (!flow.LineStarted) flow.Line = {0, true};
        flow.LineStarted = true;
        flow.Line.Length += static_cast<int>(length_);
        flow.Line.Said = false;
    }
    view_.reset();
    length_ = 0;
}

}  // namespace yarne
