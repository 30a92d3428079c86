// The browser platform: the engine's screen, keys, printer and clock on a
// web page. The screen is kept here as 80 x 25 cells and handed to the page
// on every Flush; the page draws the cells, the status line and the cursor.
// Keys come from the page's key queue: ReadKey waits for one (the program
// is suspended meanwhile, so the page stays live), and the page sends the
// same keys the terminal front end does. The printer collects its bytes for
// the page to offer as a transcript download.
//
// Besides the cells, the page is handed the text written below the status
// line as a log for its reading view: runs of text, each after a byte that
// says what follows (kLogText, kLogTyped), and kLogCleared where the text
// window was cleared.
//
// Windows: switching window keeps the cursor where it is on the screen
// (moved into the new window when it lies outside); GotoXY and
// CursorPosition are relative to the current window.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/screen/screen_cells.h"
#include "platform/platform.h"

namespace yarne {

inline constexpr char kLogText = 1;
inline constexpr char kLogTyped = 2;
inline constexpr char kLogCleared = 12;

class WebPlatform : public Platform {
  public:
    WebPlatform();

    void Write(std::string_view text) override;
    void SetWindow(Window w) override;
    ScreenPos CursorPosition() override;
    void GotoXY(int column, int row) override;
    void MoveCursorBack(int count) override;
    void ShowTypedLine(TypedLineShown was, TypedLineShown now) override;
    void ClearWindow() override;
    void SetCursorShape(CursorShape shape) override;
    void SetColours(int foreground, int background) override;
    bool IsMonochrome() override { return false; }
    void Flush() override;

    bool KeyPressed() override;
    int ReadKey() override;
    void UseUndoKey(bool on) override { undoKey_ = on; }
    std::string ReadLine() override;
    KeyPress ReadKeyPress() override;

    std::uint8_t PrintByte(std::uint8_t b) override;
    std::uint8_t PrinterStatus() override { return kPrinterReadyStatus; }

    std::string LocalTime() override;
    void ShowNote(std::string_view text) override;

    void Delay(int milliseconds) override;
    void Tone(int hertz, int milliseconds) override;

  private:
    int NextKey();  // the next key from the page: 256 + scan code for an extended key
    void Log(std::string_view text);

    // 80 x 25 cells, handed to the page as they are: two bytes a cell.
    ScreenCells screen_;
    CursorShape cursor_ = CursorShape::Normal;
    bool bell_ = false;         // a bell since the last Flush
    std::string printed_;       // printer bytes not yet handed to the page
    std::string log_;           // the log not yet handed to the page
    char logKind_ = 0;          // what the last run in log_ is
    bool typing_ = false;       // a line is being read
    bool logging_ = true;       // what is written goes to the log too
    int pendingScanCode_ = -1;  // second half of an extended key
    bool undoKey_ = false;      // the page's undo key gives kKeyUndo
};

}  // namespace yarne
