// The game output (Out and its relatives) and command-line entry.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/console_state.h"
#include "state/game.h"
#include "world/fixed_string.h"

namespace yarne {

// The console's routines for a routine that has the whole game at hand.
inline void Out(Game& g, std::string_view text) {
    g.Console.Out(text);
}
inline void OutLn(Game& g, std::string_view text = {}) {
    g.Console.OutLn(text);
}
inline void OutBlankLine(Game& g) {
    g.Console.OutBlankLine();
}
inline bool PrinterReady(Game& g) {
    return g.Console.PrinterReady();
}
inline void StartTranscript(Game& g) {
    g.Console.StartTranscript();
}
inline void StopTranscript(Game& g) {
    g.Console.StopTranscript();
}
inline void FinishTranscript(Game& g) {
    g.Console.FinishTranscript();
}
inline void UseStatusColours(Game& g) {
    g.Console.UseStatusColours();
}
inline void UseTextColours(Game& g) {
    g.Console.UseTextColours();
}
inline void UseInputColours(Game& g) {
    g.Console.UseInputColours();
}
inline void ClearScreen(Game& g) {
    g.Console.ClearScreen();
}
inline int RowsShort(Game& g) {
    return g.Console.RowsShort();
}
inline void PagingCheck(Game& g) {
    g.Console.PagingCheck();
}
inline void PagePause(Game& g) {
    g.Console.PagePause();
}
inline void CountLines(Game& g, int lines = 1) {
    g.Console.CountLines(lines);
}
inline void RestartLineCount(Game& g, int lines = 0) {
    g.Console.RestartLineCount(lines);
}
inline void WaitForReturn(Game& g) {
    g.Console.WaitForReturn();
}

// --- Command-line entry ---
// Whether a line read takes the function and cursor keys' shortcuts and the
// undo key: at the prompt only, never for an answer.
enum class Shortcuts { Off, On };
Line ReadCommandLine(Game& g, Shortcuts shortcuts = Shortcuts::Off);
void ExplainKeys(Game& g);
char AskYesNo(Game& g);

}  // namespace yarne
