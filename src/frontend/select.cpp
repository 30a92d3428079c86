#include "frontend/select.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>

#include "frontend/plain/plain_platform.h"
#include "frontend/terminal/terminal_platform.h"

namespace yarne {
namespace {

// The plain stream on a terminal: the terminal keeps its line editing, but
// does not echo what is typed, since the game echoes every line itself; and
// Ctrl-C does not stop the game (QUIT does). The terminal is given back as it
// was when the game ends.
class PlainOnTerminal : public PlainPlatform {
  public:
    PlainOnTerminal(FilePrinter& printer) : PlainPlatform(STDIN_FILENO, STDOUT_FILENO, printer) {
        if (::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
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

  private:
    termios saved_{};
    bool restore_ = false;
    void (*oldInterrupt_)(int) = SIG_ERR;
};

}  // namespace

bool TerminalCanDraw(const char* term) {
    return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

bool DrawsOnTerminal(bool plain) {
    return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && !plain &&
           TerminalCanDraw(std::getenv("TERM"));
}

std::unique_ptr<Platform> CreatePlatform(FilePrinter& printer, bool plain) {
    const bool onTerminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
    if (DrawsOnTerminal(plain))
        return std::make_unique<TerminalPlatform>(STDIN_FILENO, STDOUT_FILENO, printer);
    if (onTerminal) return std::make_unique<PlainOnTerminal>(printer);
    return std::make_unique<PlainPlatform>(STDIN_FILENO, STDOUT_FILENO, printer);
}

}  // namespace yarne
