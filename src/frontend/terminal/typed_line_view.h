// The line being typed on a terminal whose text goes on into its own
// scrollback (the flowing mode, plain text on a terminal): no cursor
// addressing, so the line is drawn with characters and blanks as the
// terminal wraps them at its width, and the cursor moved through it with
// the terminal's relative moves (up, down, to a column of the row).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/paragraphs.h"
#include "platform/typed_line.h"

namespace yarne {

struct TypedLineView {
    int Width = 80;            // the terminal's columns
    int Start = 0;             // the line's first column, from 0
    int Row = 0;               // the cursor's row, from the line's first
    int Column = 0;            // the cursor's column, from 0
    bool WrapPending = false;  // written up to the row's end, not yet wrapped
    int Rows = 0;              // the lowest row the line has reached
};

// A line starting at `column` (from 0) of a terminal `width` wide; a cursor
// already past the row's end starts the line on the next row (`out` gets
// the line end).
TypedLineView StartTypedLineView(int width, int column, std::string& out);

// The terminal's bytes (UTF-8 and control sequences) that bring the line
// from showing `was` to showing `now`, the cursor at now.Cursor.
std::string TypedLineBytes(TypedLineView& view, TypedLineShown was, TypedLineShown now);

// The cursor's column once the line is done with, counted as a flow counts
// it: the width itself where the last row is full and not yet wrapped.
int TypedLineEndColumn(const TypedLineView& view);

// The line being typed in a window whose text flows, while it is typed:
// it starts where the flow's text has come to (the flow settled first),
// and the flow goes on after it once it is done with.
class FlowTypedLine {
  public:
    bool Started() const { return view_.has_value(); }
    // The terminal's bytes that show `now` in place of `was`.
    std::string Bytes(const FlowState& flow, TypedLineShown was, TypedLineShown now);
    // Done with: the flow goes on from the cursor's column, and the game's
    // next line never goes on from the player's typing.
    void End(FlowState& flow);

  private:
    std::optional<TypedLineView> view_;
    std::size_t length_ = 0;
};

}  // namespace yarne
