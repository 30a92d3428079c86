#include "frontend/terminal/terminal_mode.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

namespace yarne {
namespace {

// Cancel any sequence cut short, then colours, scroll region, cursor shape
// and visibility back to normal, then the main screen. The linux console
// would print the cursor-shape sequence, so it has its own.
constexpr std::string_view kRestoreScreen = "\x18\x1b[0m\x1b[r\x1b[0 q\x1b[?25h\x1b[?1049l";
constexpr std::string_view kRestoreScreenNoStyles = "\x18\x1b[0m\x1b[r\x1b[?25h\x1b[?1049l";
// Text that flows in the main screen: colours and the cursor back, and the
// window's title as it was.
constexpr std::string_view kRestoreFlow = "\x18\x1b[0m\x1b[?25h\x1b[23;0t";

// The terminal as it was before the program took it over.
struct SavedTerminal {
    int InFd = -1;
    int OutFd = -1;
    termios Original{};
    bool CursorStyles = true;
    bool AltScreen = true;
    volatile std::sig_atomic_t Active = 0;
};
SavedTerminal gSaved;
volatile std::sig_atomic_t gResized = 0;

constexpr std::array<int, 9> kFatalSignals{SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGABRT,
                                           SIGSEGV, SIGBUS, SIGFPE,  SIGILL};
std::array<struct sigaction, kFatalSignals.size()> gOldFatal{};
struct sigaction gOldResize {};

// Only async-signal-safe calls: also run from signal handlers.
void RestoreTerminal() {
    if (!gSaved.Active) return;
    gSaved.Active = 0;
    std::string_view restore = gSaved.CursorStyles ? kRestoreScreen : kRestoreScreenNoStyles;
    if (!gSaved.AltScreen) restore = kRestoreFlow;
    const char* p = restore.data();
    std::size_t left = restore.size();
    while (left > 0) {
        ssize_t n = ::write(gSaved.OutFd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::tcsetattr(gSaved.InFd, TCSADRAIN, &gSaved.Original);
}

void OnFatalSignal(int sig) {
    RestoreTerminal();
    // The handler was reset to the default on entry (SA_RESETHAND): the
    // signal raised again ends the program once this handler returns.
    std::raise(sig);
}

void OnResize(int) {
    gResized = 1;
}

void InstallHandlers() {
    struct sigaction fatal {};
    fatal.sa_handler = OnFatalSignal;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &fatal, &gOldFatal[i]);

    struct sigaction resize {};
    resize.sa_handler = OnResize;
    sigemptyset(&resize.sa_mask);
    resize.sa_flags = 0;  // no SA_RESTART: a waiting poll wakes up
    sigaction(SIGWINCH, &resize, &gOldResize);

    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        std::atexit(RestoreTerminal);
        atExitRegistered = true;
    }
}

void RemoveHandlers() {
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &gOldFatal[i], nullptr);
    sigaction(SIGWINCH, &gOldResize, nullptr);
}

// --- Stopping and continuing ---
// Stopped (SIGTSTP: Ctrl-Z, or from outside), the program gives the
// terminal back before it stops; once continued
// (SIGCONT: fg, or after any stop) the platform takes it again and draws
// the whole screen anew from its copy.
volatile std::sig_atomic_t gContinued = 0;
struct sigaction gOldStop {};
struct sigaction gOldContinue {};

void OnStop(int);

void InstallStopHandler() {
    struct sigaction stop {};
    stop.sa_handler = OnStop;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = 0;
    sigaction(SIGTSTP, &stop, nullptr);
}

// Only async-signal-safe calls.
void OnStop(int) {
    const int savedErrno = errno;
    RestoreTerminal();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGTSTP, &byDefault, nullptr);
    sigset_t stopOnly;
    sigemptyset(&stopOnly);
    sigaddset(&stopOnly, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stopOnly, nullptr);
    std::raise(SIGTSTP);  // stops here until continued
    // Continued, or never stopped (an orphaned process group, such as a
    // program started as a window's only command, may not stop): either way
    // the terminal is taken again.
    gContinued = 1;
    InstallStopHandler();
    errno = savedErrno;
}

void OnContinue(int) {
    gContinued = 1;
}

void InstallStopHandlers() {
    sigaction(SIGTSTP, nullptr, &gOldStop);
    InstallStopHandler();
    struct sigaction cont {};
    cont.sa_handler = OnContinue;
    sigemptyset(&cont.sa_mask);
    cont.sa_flags = 0;  // no SA_RESTART: a waiting poll wakes up
    sigaction(SIGCONT, &cont, &gOldContinue);
}

void RemoveStopHandlers() {
    sigaction(SIGTSTP, &gOldStop, nullptr);
    sigaction(SIGCONT, &gOldContinue, nullptr);
}

// Every key reaches the program as it is typed. The terminal's suspend key
// (Ctrl-Z) still stops it, unless strict; Ctrl-C and Ctrl-\ are keys.
termios RawMode(termios t, bool strict) {
    t.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    if (strict) t.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    t.c_cc[VINTR] = _POSIX_VDISABLE;
    t.c_cc[VQUIT] = _POSIX_VDISABLE;
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

void EnterRawMode(int inFd, bool strict) {
    termios raw = RawMode(gSaved.Original, strict);
    ::tcsetattr(inFd, TCSADRAIN, &raw);
    gSaved.Active = 1;
}

}  // namespace

TerminalSize ReadTerminalSize(int fd, TerminalSize known) {
    winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
        return {ws.ws_col, ws.ws_row};
    return known;
}

void TerminalMode::Take(int inFd, int outFd, bool strict, bool cursorStyles, bool altScreen) {
    in_ = inFd;
    strict_ = strict;
    if (::tcgetattr(in_, &gSaved.Original) == 0) {
        gSaved.InFd = in_;
        gSaved.OutFd = outFd;
        gSaved.CursorStyles = cursorStyles;
        gSaved.AltScreen = altScreen;
        EnterRawMode(in_, strict_);
        taken_ = true;
    }
    InstallHandlers();
    InstallStopHandlers();
}

bool TerminalMode::GiveBack() {
    const bool held = gSaved.Active;
    RestoreTerminal();
    taken_ = false;  // a late continue takes nothing back now
    RemoveStopHandlers();
    RemoveHandlers();
    return held;
}

bool TerminalMode::TakeAgain() {
    if (!taken_) return false;
    EnterRawMode(in_, strict_);
    gResized = 1;  // the size may have changed while stopped
    return true;
}

bool TerminalHeld() {
    return gSaved.Active;
}

bool ResizedSinceAsked() {
    if (!gResized) return false;
    gResized = 0;
    return true;
}

bool ContinuedSinceAsked() {
    if (!gContinued) return false;
    gContinued = 0;
    return true;
}

bool ContinuePending() {
    return gContinued;
}

}  // namespace yarne
