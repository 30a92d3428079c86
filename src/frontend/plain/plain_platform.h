// The plain-stream platform: used when standard input or output is not a
// terminal (scripts, tests, screen readers). Every input byte is a key, text
// goes out as UTF-8 with LF line ends, and nothing else reaches the stream:
// no status line, colours, cursor shapes or clearing. Delays take no time.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "host/printer.h"
#include "platform/platform.h"

namespace yarne {

class PlainPlatform : public Platform {
  public:
    PlainPlatform(std::istream& in, std::ostream& out, FilePrinter& printer);
    ~PlainPlatform() override;

    void Write(std::string_view text) override;
    void SetWindow(Window w) override { window_ = w; }
    ScreenPos CursorPosition() override { return {}; }
    void GotoXY(int, int) override {}
    void ClearWindow() override {}
    void SetCursorShape(CursorShape) override {}
    void SetColours(int, int) override {}
    bool IsMonochrome() override { return false; }
    void Flush() override;

    bool KeyPressed() override { return true; }
    int ReadKey() override;
    std::string ReadLine() override;

    std::uint8_t PrintByte(std::uint8_t b) override { return printer_.PrintByte(b); }
    std::uint8_t PrinterStatus() override { return printer_.Status(); }

    void Delay(int) override {}
    void Tone(int, int) override {}

  private:
    int NextByte();  // -1 at the end of input
    [[noreturn]] void EndOfInput();

    std::istream& in_;
    std::ostream& out_;
    FilePrinter& printer_;
    std::string pending_;
    Window window_ = Window::Scroll;
};

}  // namespace yarne
