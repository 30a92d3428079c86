// The run's parts that play works with: the console, the story and the
// play. The session (state/game.h) holds them with what only it has: the
// options, the disk, the random numbers, YARNE's additions and the turn's
// own record. A routine that needs no more than the parts takes them, and so
// can reach none of the session.
#pragma once

#include <cctype>
#include <cstdint>

#include "platform/platform.h"
#include "state/console_state.h"
#include "state/play.h"
#include "state/story.h"
#include "world/fixed_string.h"

namespace yarne {

// The members are named after their types; the types are named in full so
// that the members may carry the same names.
struct GameParts {
    explicit GameParts(yarne::Platform& platform) : Console(platform) {}

    // The screen, keys and printer (the platform), paging and the transcript.
    yarne::Console Console;
    yarne::Story Story;  // read-only once loaded
    yarne::Play Play;    // what undo and the autosave take and put back
};

// The console's routines for a routine that has the parts at hand.
inline void Out(GameParts& g, std::string_view text) {
    g.Console.Out(text);
}
inline void OutLn(GameParts& g, std::string_view text = {}) {
    g.Console.OutLn(text);
}
inline void OutBlankLine(GameParts& g) {
    g.Console.OutBlankLine();
}
inline void SayNote(GameParts& g, std::string_view text) {
    g.Console.SayNote(text);
}
inline bool PrinterReady(GameParts& g) {
    return g.Console.PrinterReady();
}
inline void StartTranscript(GameParts& g) {
    g.Console.StartTranscript();
}
inline void StopTranscript(GameParts& g) {
    g.Console.StopTranscript();
}
inline void FinishTranscript(GameParts& g) {
    g.Console.FinishTranscript();
}
inline void UseStatusColours(GameParts& g) {
    g.Console.UseStatusColours();
}
inline void UseTextColours(GameParts& g) {
    g.Console.UseTextColours();
}
inline void UseInputColours(GameParts& g) {
    g.Console.UseInputColours();
}
inline void ClearScreen(GameParts& g) {
    g.Console.ClearScreen();
}
inline int RowsShort(GameParts& g) {
    return g.Console.RowsShort();
}
inline void PagingCheck(GameParts& g) {
    g.Console.PagingCheck();
}
inline void PagePause(GameParts& g) {
    g.Console.PagePause();
}
inline void CountLines(GameParts& g, int lines = 1) {
    g.Console.CountLines(lines);
}
inline void RestartLineCount(GameParts& g, int lines = 0) {
    g.Console.RestartLineCount(lines);
}
inline void WaitForReturn(GameParts& g) {
    g.Console.WaitForReturn();
}

// A line read on the console with `keys`. The key chart ("?") takes the
// room off the screen: it is described again in full.
inline Line ReadLineWith(GameParts& g, LineKeys keys) {
    const TypedLine typed = g.Console.ReadCommandLine(keys);
    if (typed.KeysExplained) g.Play.World.State.LastDescribedRoom = 0;
    return typed.Text;
}
// A line read as an answer (no shortcut keys).
inline Line ReadCommandLine(GameParts& g) {
    return ReadLineWith(g, g.Console.AnswerKeys());
}
// The first letter of the answer, upper case ('\0' for an empty line).
inline char AskYesNo(GameParts& g) {
    g.Console.Out("Please answer Yes or No: ");
    const Line answer = ReadCommandLine(g);
    return answer.empty() ? '\0'
                          : static_cast<char>(std::toupper(static_cast<unsigned char>(answer[0])));
}

}  // namespace yarne
