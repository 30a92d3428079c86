#include "frontend/plain/plain_platform.h"

namespace yarne {
namespace {

bool IsPlainAscii(unsigned char b) {
    return b >= 32 && b < 0x80;
}

}  // namespace

PlainPlatform::PlainPlatform(std::istream& in, std::ostream& out, FilePrinter& printer)
    : input_(in), output_(out), printer_(printer) {}

PlainPlatform::PlainPlatform(int inFd, int outFd, FilePrinter& printer)
    : input_(inFd), output_(outFd), printer_(printer) {}

PlainPlatform::~PlainPlatform() {
    output_.Drain();  // a failure here has no one left to tell
}

void PlainPlatform::CheckOutput() {
    if (!output_.Error().empty())
        throw ProgramExit{1, "cannot write to the standard output: " + output_.Error()};
}

void PlainPlatform::Write(std::string_view text) {
    // Text drawn in the full-screen window is the status line: not written.
    if (window_ == Window::FullScreen || inputEnded_) return;
    std::size_t at = 0;
    while (at < text.size()) {
        // Runs of plain ASCII text go into the buffer whole.
        std::size_t end = at;
        while (end < text.size() && IsPlainAscii(static_cast<unsigned char>(text[end]))) ++end;
        output_.PutAscii(text.substr(at, end - at));
        if (end == text.size()) break;
        auto b = static_cast<unsigned char>(text[end]);
        if (b == '\n' || b == '\b' || b >= 32) output_.PutCp437(b);
        // Carriage returns (the line end is LF alone) and other control
        // bytes such as Esc are not passed on.
        at = end + 1;
    }
    CheckOutput();
}

void PlainPlatform::WriteBytes(std::string_view bytes) {
    if (inputEnded_) return;
    output_.PutBytes(bytes);
    CheckOutput();
}

void PlainPlatform::Flush() {
    output_.Drain();
    CheckOutput();
}

int PlainPlatform::NextByte() {
    // Only a read that would wait needs the text before it to be seen.
    if (!input_.Waiting()) Flush();
    return input_.Next();
}

void PlainPlatform::EndOfInput() {
    Flush();
    inputEnded_ = true;  // nothing more is written once the input has ended
    throw ProgramExit{0, {}};
}

int PlainPlatform::ReadKey() {
    int c = NextByte();
    if (c < 0) EndOfInput();
    if (c == '\n') return kKeyEnter;
    if (c == '\r') {
        if (!input_.Waiting()) Flush();
        if (input_.Peek() == '\n') input_.Next();
        return kKeyEnter;
    }
    return c;
}

void TypeIntoLine(std::string& line, int key) {
    if (key != kKeyBackspace) {
        if (line.size() < kPlainLineLimit) line.push_back(static_cast<char>(key));
    } else if (!line.empty()) {
        line.pop_back();
    }
}

std::string PlainPlatform::ReadLine() {
    std::string line;
    for (int k = ReadKey(); k != kKeyEnter; k = ReadKey()) TypeIntoLine(line, k);
    Write(line);
    Write("\r\n");
    return line;
}

}  // namespace yarne
