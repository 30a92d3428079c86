// The terminal platform: used when standard input and output are both
// terminals. It takes the terminal into raw mode on its alternate screen,
// keeps row 1 for the status line with a scroll region below it, speaks
// ANSI/VT sequences, and gives the terminal back as it found it on every way
// out (destructor, exit, fatal signals), and while it is stopped from outside. It keeps a copy of
// the screen: the status line is drawn again after the terminal is resized, and when the program
// ends normally the last screen's text is written again on the main screen, so the closing words
// stay readable after the alternate screen goes.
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

#include <deque>
#include <string>

#include "frontend/screen/screen_cells.h"
#include "frontend/terminal/terminal_keys.h"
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
    int ScreenColumns() override { return screen_.Columns; }
    void GotoXY(int column, int row) override;
    void ClearWindow() override;
    void SetCursorShape(CursorShape shape) override;
    void SetColours(int foreground, int background) override;
    bool IsMonochrome() override { return monochrome_; }
    int ScreenRows() override;
    void Flush() override;

    bool KeyPressed() override;
    int ReadKey() override;
    std::string ReadLine() override;
    void UseUndoKey(bool on) override { undoKey_ = on; }

    std::uint8_t PrintByte(std::uint8_t b) override { return printer_.PrintByte(b); }
    std::uint8_t PrinterStatus() override { return printer_.Status(); }
    std::string PrinterTrouble() override { return printer_.Trouble(); }

    void Delay(int milliseconds) override;
    void Tone(int hertz, int milliseconds) override;

  private:
    // Screen: each sends what the copy's change shows.
    void PutChar(unsigned char c);
    void LineFeed();
    void CarriageReturn();
    void Backspace();
    void MoveCursor();  // sends the tracked position
    void ApplyWindow();
    void ApplyColours();
    void CheckResize();
    void ReadScreenSize();
    void RedrawStatusLine();
    void DrawRows(int first, int last);  // from the copy, with their colours
    std::string LastScreenText();
    void PreparePending();    // the redraw after a stop, or the size notice
    void SendPending();       // writes pending_; a failure is kept in writeError_
    void ReportWriteError();  // ends the program after a failed write
    void CheckContinued();    // takes the terminal again after a stop
    void RedrawScreen();      // the whole screen from the copy

    // Too small a terminal.
    bool TooSmall() const;
    std::string SizeNotice();  // the bytes that show the notice, "" when shown
    void Repaint();            // the screen again in place of the notice
    void WaitUntilLargeEnough();
    void ReadAtNotice();  // keys typed meanwhile are kept; Ctrl-C leaves

    // Keyboard.
    KeyEvent NextKey();
    bool ReadBytes(int timeoutMs);  // false when nothing came in time or input ended
    void TakeKeys();                // moves the decoded keys to keys_
    void Fill(int timeoutMs);       // waits for input and decodes the keys in it
    [[noreturn]] void EndOfInput();

    int in_;
    int out_;
    FilePrinter& printer_;
    std::string pending_;  // output not yet written
    bool strict_ = false;
    int minRows_ = kScreenRows - 1;  // the fewest rows the game is shown on
    bool monochrome_ = false;
    bool cursorStyles_ = true;

    // The screen as last written, with the tracked cursor: at least 80 x 25.
    ScreenCells screen_;
    // The terminal's own size.
    int terminalColumns_ = kScreenColumns;
    int terminalRows_ = kScreenRows;
    std::string sizeNotice_;  // the notice on the terminal now, if any
    CursorShape cursorShape_ = CursorShape::Normal;
    bool taken_ = false;  // the terminal's modes were changed
    int writeError_ = 0;  // errno of the failed write; nothing is written after it
    bool writeErrorReported_ = false;

    KeyDecoder decoder_;  // keeps a key cut by a read until its rest comes
    std::deque<KeyEvent> keys_;
    int pendingScanCode_ = -1;  // second half of an extended key
    bool undoKey_ = false;      // Ctrl-U gives kKeyUndo
    bool inputEnded_ = false;
    bool leftAtNotice_ = false;
};

}  // namespace yarne
