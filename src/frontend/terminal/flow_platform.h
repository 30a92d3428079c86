// The terminal with text that flows (--flow): no alternate screen and no
// cursor addressing. The game's text goes into the terminal's own
// scrollback, each paragraph joined again from the game's 80-column lines
// and broken at word boundaries to the terminal's width (paragraphs.h); a
// resize reflows what comes after it. The status line becomes the window's
// title and, whenever it changes, one line of its own before the prompt.
// Text pauses when a screenful has come since the last key (any key goes
// on), unless paging is off. Colours are the game's, none with NO_COLOR
// set. Any size of terminal plays.
//
// The keys are the full screen's (terminal_keyboard.h); the line read is the
// shared one of line_editing.h, the place for a line editor of its own.
#pragma once

#include <string>

#include "frontend/terminal/terminal_keyboard.h"
#include "frontend/terminal/terminal_mode.h"
#include "frontend/terminal/terminal_writer.h"
#include "frontend/terminal/typed_line_view.h"
#include "host/clock.h"
#include "host/printer.h"
#include "platform/paragraphs.h"
#include "platform/platform.h"

namespace yarne {

class FlowPlatform : public Platform {
  public:
    FlowPlatform(int inFd, int outFd, FilePrinter& printer, bool paging);
    ~FlowPlatform() override;
    FlowPlatform(const FlowPlatform&) = delete;
    FlowPlatform& operator=(const FlowPlatform&) = delete;

    void Write(std::string_view text) override;
    void SetWindow(Window w) override;
    ScreenPos CursorPosition() override { return {flow_.Column + 1, 1}; }
    void GotoXY(int column, int row) override;
    void ClearWindow() override;
    void SetCursorShape(CursorShape shape) override;
    void SetColours(int foreground, int background) override;
    void ShowTypedLine(TypedLineShown was, TypedLineShown now) override;
    bool IsMonochrome() override { return monochrome_; }
    int TextColumns() override { return flow_.Width; }
    void Flush() override;

    bool KeyPressed() override { return keyboard_.KeyPressed(); }
    int ReadKey() override;
    std::string ReadLine() override;
    void UseUndoKey(bool on) override { keyboard_.UseUndoKey(on); }

    std::uint8_t PrintByte(std::uint8_t b) override { return printer_.PrintByte(b); }
    std::uint8_t PrinterStatus() override { return printer_.Status(); }
    std::string PrinterTrouble() override { return printer_.Trouble(); }
    std::string PrinterPlace() override { return printer_.Place(); }
    std::string LocalTime() override { return LocalTimeText(); }

    void Delay(int milliseconds) override;
    void Tone(int hertz, int milliseconds) override;

  private:
    void CheckResize();
    void Send();
    void Show(const std::string& flowed);  // the flowed text, pausing at a screenful
    void PauseForScreenful();
    void ShowStatus();    // the status row drawn since the window went to it
    void EndTypedLine();  // the typed line done with: the flow goes on after it
    bool ReadyToWait();
    [[noreturn]] void EndOfInput();

    int out_;
    FilePrinter& printer_;
    bool paging_;
    bool colours_;     // no colours at all with NO_COLOR
    bool monochrome_;  // a terminal without colours: reverse video and bold
    TerminalMode mode_;
    TerminalSize size_;
    ScreenWriter writer_;
    TerminalKeyboard keyboard_;
    FlowState flow_;
    std::string pending_;  // bytes not yet written
    int rowsShown_ = 0;    // lines ended since the last key was waited for
    bool pausing_ = false;
    Window window_ = Window::Scroll;
    CursorShape cursor_ = CursorShape::Normal;
    std::string statusRow_;    // the status row as the game draws it
    int statusColumn_ = 0;     // where the game writes in it
    std::string statusShown_;  // the status last shown
    FlowTypedLine typedLine_;
};

// The status row's room, score and moves in one line for the player:
// "Room — Score: 5 — Moves: 12" (UTF-8), from the row in PC characters.
std::string StatusSummary(const std::string& row);

}  // namespace yarne
