// The game output (Out and its relatives) and command-line entry.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/console_state.h"
#include "world/fixed_string.h"

namespace yarne {

struct Game;

inline constexpr std::size_t kOutputBufferSize = 128;

// --- Output: Out, OutLn and OutBlankLine ---
// The one way game text reaches the screen and, with the transcript on, the
// printer. Out hands its text over in pieces of at most 128 characters
// (output.cpp says what becomes of each piece).
void Out(Game& g, std::string_view text);
// The text followed by CR LF, handed over as one Out.
void OutLn(Game& g, std::string_view text = {});
// A line holding a single blank (shown as an empty line on the screen).
void OutBlankLine(Game& g);

bool PrinterReady(Game& g);
void StartTranscript(Game& g);
void StopTranscript(Game& g);
// Prints the readable transcript's unfinished line, if any (at the end).
void FinishTranscript(Game& g);

void UseStatusColours(Game& g);
void UseTextColours(Game& g);
void UseInputColours(Game& g);
void ClearScreen(Game& g);  // clears the current window

// The rows the screen lacks of 25 (1 on a terminal of 24 rows): every
// screenful, and so every paging limit, is that many lines shorter.
int RowsShort(Game& g);
// The paging check: at 21 lines, reset the counter and wait for RETURN.
void PagingCheck(Game& g);
// The RETURN pause of paging: WaitForReturn, or nothing when paging is off.
void PagePause(Game& g);
// Counts `lines` written lines towards the paging check.
void CountLines(Game& g, int lines = 1);
// Starts the paging count again, as if `lines` lines stood on the page.
void RestartLineCount(Game& g, int lines = 0);

// --- Command-line entry ---
// Whether a line read takes the function and cursor keys' shortcuts and the
// undo key: at the prompt only, never for an answer.
enum class Shortcuts { Off, On };
Line ReadCommandLine(Game& g, Shortcuts shortcuts = Shortcuts::Off);
void ExplainKeys(Game& g);
void WaitForReturn(Game& g);
char AskYesNo(Game& g);

}  // namespace yarne
