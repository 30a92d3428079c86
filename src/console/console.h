// The game output channel and command-line entry.
#pragma once

#include <cstdint>
#include <string_view>

#include "world/fixed_string.h"

namespace yarne {

struct Game;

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

// State of the output channel and of line entry.
struct Console {
    bool Transcript = false;
    std::int16_t LinesOutput = 0;
    bool UpperCaseEcho = true;
    bool ShortcutKeysEnabled = false;
    bool BiosOutput = false;  // "/B": looks the same on a modern screen
    bool Paging = true;       // off: no RETURN pause after a screenful
    ColourSettings Colours;
};

inline constexpr std::size_t kOutputBufferSize = 128;

// --- GameOutput ---
// One call is one write statement: its text is handed over in pieces of at
// most 128 characters, each by the flush rule.
void Out(Game& g, std::string_view text);
// A write-line statement: the text followed by CR LF.
void OutLn(Game& g, std::string_view text = {});
// A line holding a single blank (shown as an empty line on the screen).
void OutBlankLine(Game& g);

bool PrinterReady(Game& g);
void StartTranscript(Game& g);
void StopTranscript(Game& g);

void UseStatusColours(Game& g);
void UseTextColours(Game& g);
void UseInputColours(Game& g);
void ClearScreen(Game& g);  // clears the current window

// The paging check: at 21 lines, reset the counter and wait for RETURN.
void PagingCheck(Game& g);
// The RETURN pause of paging: WaitForReturn, or nothing when paging is off.
void PagePause(Game& g);
// Counts `lines` written lines towards the paging check.
void CountLines(Game& g, int lines = 1);

// --- Command-line entry ---
Line ReadCommandLine(Game& g);
void ExplainKeys(Game& g);
void WaitForReturn(Game& g);
char AskYesNo(Game& g);

}  // namespace yarne
