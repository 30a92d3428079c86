// The narrow layer between the program and the machine: text screen,
// keyboard, printer, clock and speaker. Everything above it is written
// against this interface only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/typed_line.h"

namespace yarne {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

enum class Window {
    FullScreen,  // rows 1..25, used while the status line is drawn
    Scroll,      // rows 2..25, scrolling under the status line
};

enum class CursorShape { Hidden, Typing, Normal };

struct ScreenPos {
    int Column = 1;  // 1-based, within the current window
    int Row = 1;
};

// Printer status bytes: 144 is "selected and not busy"; bit 16 is "selected".
inline constexpr std::uint8_t kPrinterReadyStatus = 144;
inline constexpr std::uint8_t kPrinterSelectedBit = 16;
inline constexpr std::uint8_t kPrinterErrorStatus = 8;

// Extended keys arrive as this prefix followed by the PC scan code.
inline constexpr int kKeyPrefix = 27;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackspace = 8;
// The undo key, from a front end that has one (never a byte of the plain
// stream): outside the PC keys, so that no game rule can give it a meaning.
inline constexpr int kKeyUndo = 0x1000;

// A key as a line editor takes it: a character code, or the scan code of a
// function or cursor-pad key (so that the Escape key is a key of its own).
struct KeyPress {
    int Code = 0;
    bool Extended = false;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Screen. Text is in the PC character set; "\r\n" ends a line.
    virtual void Write(std::string_view text) = 0;
    virtual void SetWindow(Window w) = 0;
    virtual ScreenPos CursorPosition() = 0;
    virtual void GotoXY(int column, int row) = 0;
    virtual void ClearWindow() = 0;
    virtual void SetCursorShape(CursorShape shape) = 0;
    virtual void SetColours(int foreground, int background) = 0;
    virtual bool IsMonochrome() = 0;
    // Whether row 1 is seen; the status line is not worked out for a screen
    // that never shows it.
    virtual bool ShowsStatusLine() { return true; }
    // The columns of the screen: 80, or more where a wider window shows
    // more (the status line then spans them all).
    virtual int ScreenColumns() { return kScreenColumns; }
    // The columns the game's text is shown in: 80, or the width of a window
    // that breaks the text again to fit it.
    virtual int TextColumns() { return kScreenColumns; }
    // The rows the game's screen has: 25, or 24 on a terminal of 24 rows,
    // where every screenful is one line shorter.
    virtual int ScreenRows() { return kScreenRows; }
    // The line editor's moves: the cursor goes back `count` characters along
    // what was written, up into the row before where the text ran on from it
    // (a backspace, the default, stops at the window's edge).
    virtual void MoveCursorBack(int count);
    // Shows the line being typed as `now` where it showed `was` (empty at the
    // line's start); the default is RedrawTypedLine.
    virtual void ShowTypedLine(TypedLineShown was, TypedLineShown now);
    // Makes written text visible; called before every key read.
    virtual void Flush() = 0;

    // Keyboard. ReadKey blocks until a key arrives; at the end of input it
    // ends the program (throws ProgramExit with status 0).
    virtual bool KeyPressed() = 0;
    virtual int ReadKey() = 0;
    // The standard echoing line read: the typed line, echoed with its line end.
    virtual std::string ReadLine() = 0;
    // The next key whole. A keyboard whose Escape key comes apart from the
    // prefix of the extended keys says which it is; otherwise 27 is read as
    // the prefix, as ReadKey gives it.
    virtual KeyPress ReadKeyPress() {
        const int k = ReadKey();
        if (k == kKeyPrefix) return {ReadKey(), true};
        return {k, false};
    }
    // Drops the keys typed so far and not yet read (typed ahead during a wait).
    virtual void DropTypedKeys() {}
    // Whether the front end's undo key (if it has one) gives kKeyUndo; off,
    // the key is what it was before.
    virtual void UseUndoKey(bool) {}

    // Printer 1.
    virtual std::uint8_t PrintByte(std::uint8_t b) = 0;
    virtual std::uint8_t PrinterStatus() = 0;
    // Why the printer was last not ready or stopped taking bytes, in words
    // for the player (its file and the system's reason); empty when all is
    // well or this platform cannot tell.
    virtual std::string PrinterTrouble() { return {}; }
    // Where printer 1 writes, as the player would name it (a file's path);
    // empty when there is nothing to name.
    virtual std::string PrinterPlace() { return {}; }

    // The local date and time now, as the player reads them; empty where
    // this platform has no clock to tell.
    virtual std::string LocalTime() { return {}; }

    // One of YARNE's notes, already written on the screen, for a front end
    // that also shows them apart (the page, in its bar).
    virtual void ShowNote(std::string_view) {}

    // Clock and speaker.
    virtual void Delay(int milliseconds) = 0;
    virtual void Tone(int hertz, int milliseconds) = 0;
};

// How the program leaves: thrown through to main, which restores the
// terminal, reports Message (if any) on standard error and exits with Status.
struct ProgramExit {
    int Status = 0;
    std::string Message;
};

}  // namespace yarne
