#include "frontend/plain/plain_platform.h"

#include "platform/cp437.h"

namespace yarne {

PlainPlatform::PlainPlatform(std::istream& in, std::ostream& out, FilePrinter& printer)
    : in_(in), out_(out), printer_(printer) {}

PlainPlatform::~PlainPlatform() {
    Flush();
}

void PlainPlatform::Write(std::string_view text) {
    // Text drawn in the full-screen window is the status line: not written.
    if (window_ == Window::FullScreen) return;
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if (b == '\n' || b == '\b' || b >= 32) AppendCp437AsUtf8(pending_, b);
        // Carriage returns (the line end is LF alone) and other control
        // bytes such as Esc are not passed on.
    }
}

void PlainPlatform::Flush() {
    if (!pending_.empty()) {
        out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
        pending_.clear();
    }
    out_.flush();
    printer_.Flush();
}

int PlainPlatform::NextByte() {
    int c = in_.get();
    return c == std::char_traits<char>::eof() ? -1 : c;
}

void PlainPlatform::EndOfInput() {
    pending_.clear();  // nothing more is written once the input has ended
    out_.flush();
    throw ProgramExit{0, {}};
}

int PlainPlatform::ReadKey() {
    Flush();
    int c = NextByte();
    if (c < 0) EndOfInput();
    if (c == '\n') return kKeyEnter;
    if (c == '\r') {
        if (in_.peek() == '\n') in_.get();
        return kKeyEnter;
    }
    return c;
}

std::string PlainPlatform::ReadLine() {
    std::string line;
    while (true) {
        int k = ReadKey();
        if (k == kKeyEnter) break;
        if (k == kKeyBackspace) {
            if (!line.empty()) line.pop_back();
            continue;
        }
        line.push_back(static_cast<char>(k));
    }
    Write(line);
    Write("\r\n");
    return line;
}

}  // namespace yarne
