// The terminal platform: used when standard input and output are both
// terminals. It takes the terminal into raw mode on its alternate screen,
// keeps row 1 for the status line with a scroll region below it, speaks
// ANSI/VT sequences, and gives the terminal back as it found it on every way
// out (destructor, exit, fatal signals), and while it is stopped from
// outside. It keeps a copy of the screen: the status line is drawn again
// after the terminal is resized, and when the program ends normally the last
// screen's text is written again on the main screen, so the closing words
// stay readable after the alternate screen goes.
//
// This class wires the pieces that do the work, one job each: the
// terminal's modes and signals (terminal_mode.h), the copy of the screen and
// the bytes that draw it (terminal_screen.h), writing those bytes
// (terminal_writer.h), the notice of a terminal too small (size_notice.h)
// and the keys (terminal_keyboard.h, decoded by terminal_keys.h).
//
// A terminal of 80 x 24 shows the game one row shorter (the engine pages
// one line sooner). A smaller terminal shows a notice saying so instead of
// the screen, and the game waits at its next key or pause until the terminal
// is large enough; the whole screen is then drawn again. Ctrl-C at the notice
// ends the program. Ctrl-Z stops the program as in any terminal program.
// Strict, the screen is the old 80 x 25 and Ctrl-Z is a key like any other.
//
// Windows: switching window keeps the cursor where it is on the screen (moved
// into the new window when it lies outside); GotoXY and CursorPosition are
// relative to the current window.
#pragma once

#include <string>

#include "frontend/terminal/size_notice.h"
#include "frontend/terminal/terminal_keyboard.h"
#include "frontend/terminal/terminal_mode.h"
#include "frontend/terminal/terminal_screen.h"
#include "frontend/terminal/terminal_writer.h"
#include "host/clock.h"
#include "host/printer.h"
#include "platform/platform.h"

namespace yarne {

class TerminalPlatform : public Platform {
  public:
    TerminalPlatform(int inFd, int outFd, FilePrinter& printer, bool strict = false);
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    void Write(std::string_view text) override;
    void SetWindow(Window w) override;
    ScreenPos CursorPosition() override;
    int ScreenColumns() override { return screen_.Cells.Columns; }
    void GotoXY(int column, int row) override;
    void MoveCursorBack(int count) override;
    void ClearWindow() override;
    void SetCursorShape(CursorShape shape) override;
    void SetColours(int foreground, int background) override;
    bool IsMonochrome() override { return screen_.Monochrome; }
    int ScreenRows() override;
    void Flush() override;

    bool KeyPressed() override;
    int ReadKey() override;
    std::string ReadLine() override;
    KeyPress ReadKeyPress() override;
    void DropTypedKeys() override { keyboard_.DropTyped(); }
    void UseUndoKey(bool on) override { keyboard_.UseUndoKey(on); }

    std::uint8_t PrintByte(std::uint8_t b) override { return printer_.PrintByte(b); }
    std::uint8_t PrinterStatus() override { return printer_.Status(); }
    std::string PrinterTrouble() override { return printer_.Trouble(); }
    std::string PrinterPlace() override { return printer_.Place(); }
    std::string LocalTime() override { return LocalTimeText(); }

    void Delay(int milliseconds) override;
    void Tone(int hertz, int milliseconds) override;

  private:
    void CheckResize();     // the copy at the terminal's new size
    void PreparePending();  // the redraw after a stop, or the size notice
    void SendPending();     // writes the pending bytes; a failure is kept in writer_
    void CheckContinued();  // takes the terminal again after a stop
    void Repaint();         // the screen again in place of the notice
    void WaitUntilLargeEnough();
    void ReadAtNotice();  // keys typed meanwhile are kept; Ctrl-C leaves
    bool ReadyToWait();   // before each wait for keys
    KeyEvent NextKey();
    [[noreturn]] void EndOfInput();

    int out_;
    FilePrinter& printer_;
    int minRows_ = kScreenRows - 1;  // the fewest rows the game is shown on

    TerminalMode mode_;
    TerminalSize size_;  // the terminal's own size
    TerminalScreen screen_;
    SizeNotice notice_;
    ScreenWriter writer_;
    TerminalKeyboard keyboard_;
    bool leftAtNotice_ = false;
};

}  // namespace yarne
