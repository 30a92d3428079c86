// The game's text as paragraphs that reflow: the game breaks its texts into
// lines for its 80 columns, and a reader of another width wants them joined
// again and broken at its own width. The rule that joins them is the page's
// reading view's (web/reader.js keeps its own copy of it): a line of the
// game's own text flows on from the line before it when that line was the
// game's text alone, at least 50 characters long and no picture (no box
// glyph), and the new line starts with neither a blank nor a box glyph.
//
// FlowText turns the game's text (PC characters, "\r\n" ending a line) into
// the text for a window of the given width: the same PC characters, lines
// ended with "\r\n", paragraphs broken at word boundaries. A line end is
// held until the next character shows whether the paragraph goes on. A line
// that starts with blanks (a centred title, a picture) stands alone: it is
// kept as it is where it fits (centred in the window's width when it was
// centred in the game's 80 columns), moved left until it fits where not,
// and broken like any other line only where even that is too wide.
#pragma once

#include <string>
#include <string_view>

namespace yarne {

// The width the game writes for.
inline constexpr int kGameColumns = 80;
// Lines at least this long may go on in the next one.
inline constexpr int kFlowingLineLength = 50;

// A PC character drawn as a box line, shade or block.
bool IsBoxGlyph(unsigned char c);

// A line the game has ended, as the rule sees it.
struct EndedLine {
    int Length = 0;
    bool Said = false;  // the game's text alone, and no box glyph in it
};

// Whether a new line starting with `first` goes on from the line `before`.
// `typed`: the character is the echo of what the player types.
bool FlowsOn(const EndedLine& before, unsigned char first, bool typed);

struct FlowState {
    int Width = 80;
    // The game's line being written, and the one it ended before it.
    EndedLine Line{};
    bool LineStarted = false;
    bool HaveBefore = false;
    EndedLine Before{};
    bool BreakHeld = false;  // the game ended a line; not yet written
    // The window's side.
    int Column = 0;         // characters on the window's line
    std::string Word;       // not yet placed
    bool Indented = false;  // the line started with a blank: Word holds it all
    int Spaces = 0;         // blanks before Word, not yet placed
};

// The window's text for the game's `text`.
std::string FlowText(FlowState& flow, std::string_view text, bool typed);
// The word being written placed: before the colours change.
std::string FlowPlaceWord(FlowState& flow);
// Everything placed, the held line end too: before the window waits for a key.
std::string FlowSettle(FlowState& flow);
// The game cleared its screen: no paragraph goes on across it.
std::string FlowCleared(FlowState& flow);

}  // namespace yarne
