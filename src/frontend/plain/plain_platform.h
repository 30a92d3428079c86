// The plain-stream platform: used when standard input or output is not a
// terminal (scripts, tests, screen readers). Every input byte is a key, text
// goes out as UTF-8 with LF line ends, and nothing else reaches the stream:
// no status line, colours, cursor shapes or clearing. Delays take no time.
//
// Output is gathered and written in large blocks: when the buffer is full,
// at the end, and before a key read that would have to wait (so a program
// driving YARNE through a pipe sees each prompt before YARNE waits for its
// answer). Output that cannot be written ends the program with status 1.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

#include "frontend/plain/plain_stream.h"
#include "host/clock.h"
#include "host/printer.h"
#include "platform/platform.h"

namespace yarne {

// The answer to a RETURN pause keeps what a line holds: characters typed
// beyond it are read and dropped (not shown in the echo), as the game's
// own line entry drops them.
inline constexpr std::size_t kPlainLineLimit = 80;
// One key of such an answer: Backspace takes the last character back, any
// other key is kept while the line has room.
void TypeIntoLine(std::string& line, int key);

class PlainPlatform : public Platform {
  public:
    PlainPlatform(std::istream& in, std::ostream& out, FilePrinter& printer);
    PlainPlatform(int inFd, int outFd, FilePrinter& printer);
    ~PlainPlatform() override;

    void Write(std::string_view text) override;
    void SetWindow(Window w) override { window_ = w; }
    ScreenPos CursorPosition() override { return {}; }
    void GotoXY(int, int) override {}
    void ClearWindow() override {}
    void SetCursorShape(CursorShape) override {}
    void SetColours(int, int) override {}
    bool IsMonochrome() override { return false; }
    bool ShowsStatusLine() override { return false; }
    void Flush() override;

    bool KeyPressed() override { return true; }
    int ReadKey() override;
    std::string ReadLine() override;

    std::uint8_t PrintByte(std::uint8_t b) override { return printer_.PrintByte(b); }
    std::uint8_t PrinterStatus() override { return printer_.Status(); }
    std::string PrinterTrouble() override { return printer_.Trouble(); }
    std::string PrinterPlace() override { return printer_.Place(); }
    std::string LocalTime() override { return LocalTimeText(); }

    void Delay(int) override {}
    void Tone(int, int) override {}

  protected:
    // Bytes for a terminal, sent on as they are (UTF-8 and control sequences).
    void WriteBytes(std::string_view bytes);
    // Whether another input byte is there already, or the input has ended:
    // reading it would not wait.
    bool ByteWaiting() { return input_.Waiting(); }

  private:
    int NextByte();  // -1 at the end of input
    [[noreturn]] void EndOfInput();
    void CheckOutput();

    PlainInput input_;
    PlainOutput output_;
    FilePrinter& printer_;
    Window window_ = Window::Scroll;
    bool inputEnded_ = false;
};

}  // namespace yarne
