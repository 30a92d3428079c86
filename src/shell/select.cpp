#include "shell/select.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "frontend/plain/plain_platform.h"
#include "frontend/terminal/flow_platform.h"
#include "frontend/terminal/terminal_keys.h"
#include "frontend/terminal/terminal_platform.h"
#include "frontend/terminal/typed_line_view.h"
#include "platform/paragraphs.h"

namespace yarne {
namespace {

// The plain stream on a terminal: the terminal does not echo what is typed,
// since the game echoes every line itself; and
// Ctrl-C does not stop the game (QUIT does). The terminal is given back as it
// was when the game ends.
//
// The keys that send escape sequences (the cursor keys, F1 to F10) arrive
// inside the edited line; they are decoded as the keys they are, one after
// another as the full screen decodes them, so that cursor-up is NORTH and
// what was typed after it is the next line. Not under --strict: there every
// byte is a key, as from a pipe.
//
// The text's paragraphs are joined again and broken at the terminal's width
// (paragraphs.h), read again before each wait for keys; not under --strict.
//
// Where the terminal takes cursor moves (and not under --strict), the keys
// come one at a time, as they are typed, and the line being typed is drawn
// as the terminal wraps it, the cursor moved through it as the player edits
// it; elsewhere the terminal keeps its own line editing, and the game sees
// the line once Enter is pressed.
class PlainOnTerminal : public PlainPlatform {
  public:
    PlainOnTerminal(FilePrinter& printer, bool strict)
        : PlainPlatform(STDIN_FILENO, STDOUT_FILENO, printer),
          decodeKeys_(!strict),
          reflow_(!strict),
          keyByKey_(!strict && TerminalCanDraw(std::getenv("TERM"))) {
        flow_.Width = ReadTerminalSize(STDOUT_FILENO, {}).Columns;
        if (::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
        if (keyByKey_) {
            quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON);
            quiet.c_cc[VMIN] = 1;
            quiet.c_cc[VTIME] = 0;
        }
        restore_ = ::tcsetattr(STDIN_FILENO, TCSADRAIN, &quiet) == 0;
        oldInterrupt_ = std::signal(SIGINT, SIG_IGN);
    }
    ~PlainOnTerminal() override {
        Flush();
        if (restore_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
        if (oldInterrupt_ != SIG_ERR) std::signal(SIGINT, oldInterrupt_);
    }
    PlainOnTerminal(const PlainOnTerminal&) = delete;
    PlainOnTerminal& operator=(const PlainOnTerminal&) = delete;

    void Write(std::string_view text) override {
        if (!reflow_) return PlainPlatform::Write(text);
        EndTypedLine();
        PlainPlatform::Write(FlowText(flow_, text, typing_));
    }
    void SetCursorShape(CursorShape shape) override { typing_ = shape == CursorShape::Typing; }
    int TextColumns() override { return reflow_ ? flow_.Width : kScreenColumns; }
    void ClearWindow() override {
        EndTypedLine();
        if (reflow_) PlainPlatform::Write(FlowCleared(flow_));
    }
    void ShowTypedLine(TypedLineShown was, TypedLineShown now) override {
        if (!keyByKey_) return Platform::ShowTypedLine(was, now);
        if (!typedLine_.Started()) PlainPlatform::Write(FlowSettle(flow_));
        WriteBytes(typedLine_.Bytes(flow_, was, now));
    }
    void Flush() override {
        if (reflow_) {
            PlainPlatform::Write(FlowSettle(flow_));
            flow_.Width = ReadTerminalSize(STDOUT_FILENO, {flow_.Width, kScreenRows}).Columns;
        }
        PlainPlatform::Flush();
    }

    int ReadKey() override {
        if (!decodeKeys_) return PlainPlatform::ReadKey();
        if (pendingScanCode_ >= 0) return std::exchange(pendingScanCode_, -1);
        const KeyEvent k = NextKey();
        if (!k.Extended) return k.Code;
        pendingScanCode_ = k.Code;
        return kKeyPrefix;
    }

    KeyPress ReadKeyPress() override {
        if (!decodeKeys_) return Platform::ReadKeyPress();
        pendingScanCode_ = -1;
        const KeyEvent k = NextKey();
        return {k.Code, k.Extended};
    }

    // The answer to a RETURN pause: the typed characters, without the keys
    // that have no character, as much as a line holds.
    std::string ReadLine() override {
        if (!decodeKeys_) return PlainPlatform::ReadLine();
        pendingScanCode_ = -1;
        std::string line;
        for (KeyEvent k = NextKey(); k.Extended || k.Code != kKeyEnter; k = NextKey())
            if (!k.Extended) TypeIntoLine(line, k.Code);
        Write(line);
        Write("\r\n");
        return line;
    }

  private:
    void EndTypedLine() { typedLine_.End(flow_); }

    KeyEvent NextKey() {
        while (keys_.empty()) {
            const int c = PlainPlatform::ReadKey();  // one byte; a line end is Enter
            const char byte = static_cast<char>(c == kKeyEnter ? '\r' : c);
            decoder_.Feed(std::string_view(&byte, 1));
            if (decoder_.Unfinished() && !ByteWaiting()) decoder_.Finish();
            for (const KeyEvent& k : decoder_.TakeKeys()) keys_.push_back(k);
        }
        const KeyEvent k = keys_.front();
        keys_.pop_front();
        return k;
    }

    bool decodeKeys_;
    bool reflow_;
    bool keyByKey_;
    FlowState flow_;
    FlowTypedLine typedLine_;
    bool typing_ = false;
    KeyDecoder decoder_;
    std::deque<KeyEvent> keys_;
    int pendingScanCode_ = -1;
    termios saved_{};
    bool restore_ = false;
    void (*oldInterrupt_)(int) = SIG_ERR;
};

}  // namespace

bool TerminalCanDraw(const char* term) {
    return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

bool PlaysOnTerminal() {
    return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
}

bool DrawsOnTerminal(bool plain) {
    return PlaysOnTerminal() && !plain && TerminalCanDraw(std::getenv("TERM"));
}

std::unique_ptr<Platform> CreatePlatform(FilePrinter& printer, bool plain, bool strict,
                                         const FlowChoice& flow) {
    const bool onTerminal = PlaysOnTerminal();
    if (onTerminal && flow.Flow && !plain && !strict && TerminalCanDraw(std::getenv("TERM")))
        return std::make_unique<FlowPlatform>(STDIN_FILENO, STDOUT_FILENO, printer, flow.Paging);
    if (DrawsOnTerminal(plain))
        return std::make_unique<TerminalPlatform>(STDIN_FILENO, STDOUT_FILENO, printer, strict);
    if (onTerminal) return std::make_unique<PlainOnTerminal>(printer, strict);
    return std::make_unique<PlainPlatform>(STDIN_FILENO, STDOUT_FILENO, printer);
}

}  // namespace yarne
