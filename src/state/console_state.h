// The console: the one output channel for game text, on the platform's
// screen and, with the transcript on, its printer, with the paging count and
// what line entry keeps from one call to the next. Its routines are the
// console folder's (console/output.cpp, console/line_entry.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "world/fixed_string.h"

namespace yarne {

// The five screen colour settings.
struct ColourSettings {
    std::int16_t TextColour = 3;
    std::int16_t BackgroundColour = 0;
    std::int16_t InputColour = 14;
    std::int16_t StatusTextColour = 4;
    std::int16_t StatusBackgroundColour = 7;
};

// The colours of a monochrome screen, and the colour screen's defaults.
inline constexpr ColourSettings kMonochromeColours{7, 0, 15, 0, 7};
inline constexpr ColourSettings kDefaultColours{};

// The printer's line as it stands on the screen so far: the readable
// transcript prints it once it ends.
struct PaperLine {
    std::string Text;  // PC character set, at most one screen row
    std::size_t Column = 0;
    bool WrapPending = false;  // the last column was written
};

inline constexpr std::size_t kOutputBufferSize = 128;

// The keys a line read takes besides the typed ones: the function and
// cursor keys' shortcuts and the undo key, at the prompt only.
struct LineKeys {
    bool Shortcuts = false;
    bool Undo = false;  // gives the line kUndoLine
    // The line editor of today: the cursor keys edit a line with text in it
    // and recall earlier lines, "?", "-" and "+" are characters after text,
    // Escape and Ctrl-U erase it, and the line takes no more than it keeps.
    bool Editing = false;
};

// The line the undo key enters at the prompt.
inline constexpr const char* kUndoLine = "/UNDO";

// A line read, and whether "?" showed the key chart on the way (which takes
// the room off the screen).
struct TypedLine {
    Line Text;
    bool KeysExplained = false;
};

struct Console {
    explicit Console(yarne::Platform& platform) : Platform(platform) {}

    // --- Output: Out, OutLn and OutBlankLine ---
    // The one way game text reaches the screen and, with the transcript on,
    // the printer. Out hands its text over in pieces of at most 128
    // characters (output.cpp says what becomes of each piece).
    void Out(std::string_view text);
    // The text followed by CR LF, handed over as one Out.
    void OutLn(std::string_view text = {});
    // A line holding a single blank (shown as an empty line on the screen).
    void OutBlankLine();

    // --- YARNE's notes: bracketed lines beside the game's own text ---
    // Writes `text` (its brackets included) in lines of at most 79 columns,
    // so that none fills the screen's width, broken at blanks; each later
    // line starts with a blank. A word longer than a line stands alone on
    // its line.
    void SayNote(std::string_view text);

    bool PrinterReady();
    void StartTranscript();
    void StopTranscript();
    // Prints the readable transcript's unfinished line, if any (at the end).
    void FinishTranscript();

    void UseStatusColours();
    void UseTextColours();
    void UseInputColours();
    void ClearScreen();  // clears the current window

    // The rows the screen lacks of 25 (1 on a terminal of 24 rows): every
    // screenful, and so every paging limit, is that many lines shorter.
    int RowsShort();
    // The paging check: at 21 lines, reset the counter and wait for RETURN.
    void PagingCheck();
    // The RETURN pause of paging: WaitForReturn, or nothing when paging is off.
    void PagePause();
    // Counts `lines` written lines towards the paging check.
    void CountLines(int lines = 1);
    // Starts the paging count again, as if `lines` lines stood on the page.
    void RestartLineCount(int lines = 0);
    void WaitForReturn();

    // --- Command-line entry (line_entry.cpp) ---
    TypedLine ReadCommandLine(LineKeys keys = {});
    void ExplainKeys();
    // The keys read for the answers to questions: the line editor of today
    // when the run has it.
    LineKeys AnswerKeys() const { return {.Editing = LineEditing}; }
    // Hands a piece of echo to the printer alone (the screen has it).
    void PrintEcho(std::string_view piece);

    yarne::Platform& Platform;  // screen, keys, printer, clock, speaker
    bool Transcript = false;
    // The printer gets each line as it finally stood on the screen, as UTF-8
    // text with one line end; off, it gets the bytes written, as they come.
    bool ReadableTranscript = true;
    // The readable printer file has been given this run's dated first line.
    bool TranscriptDated = false;
    PaperLine Paper;
    std::int16_t LinesOutput = 0;
    bool UpperCaseEcho = true;
    bool Paging = true;  // off: no RETURN pause after a screenful
    // The run reads its lines with the line editor of today (taken at the
    // start from the run's additions); the lines entered at the prompt are
    // kept for recall, for the run only.
    bool LineEditing = false;
    std::deque<std::string> History;
    // A bracketed line after the game's own failure texts, naming the file
    // and the system's reason (the additions' switch, taken at the start).
    bool Notes = false;
    ColourSettings Colours;
};

}  // namespace yarne
