#include "frontend/terminal/terminal_platform.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "frontend/screen/line_editing.h"

namespace yarne {
namespace {

constexpr std::string_view kEnterScreen = "\x1b[?1049h\x1b[?7h";
// Cancel any sequence cut short, then colours, scroll region, cursor shape
// and visibility back to normal, then the main screen. The linux console
// would print the cursor-shape sequence, so it has its own.
constexpr std::string_view kRestoreScreen = "\x18\x1b[0m\x1b[r\x1b[0 q\x1b[?25h\x1b[?1049l";
constexpr std::string_view kRestoreScreenNoStyles = "\x18\x1b[0m\x1b[r\x1b[?25h\x1b[?1049l";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kBlockCursor = "\x1b[2 q";
constexpr std::string_view kDefaultCursor = "\x1b[0 q";

// How long to wait after an Esc for the rest of a key's sequence.
constexpr int kEscapeWaitMs = 50;
// Ctrl-U: the undo key. Raw mode passes it through, no multiplexer takes it
// as its prefix and no game rule gives it a meaning.
constexpr int kCtrlU = 21;

// Ctrl-C at the size notice ends the program with the status of a program
// interrupted from the keyboard.
constexpr char kCtrlC = 3;
constexpr int kInterruptedStatus = 130;

// PC colour numbers 0..7 in ANSI order (the PC has blue and red swapped).
constexpr std::array<int, 8> kAnsiColour{0, 4, 2, 6, 1, 5, 3, 7};

// The terminal as it was before the program took it over. Signal handlers
// must reach it, so it lives at file scope; one terminal is taken at a time.
struct SavedTerminal {
    int InFd = -1;
    int OutFd = -1;
    termios Original{};
    bool CursorStyles = true;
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

// Writing fails with these once the terminal has hung up.
bool TerminalLost(int error) {
    return error == EIO || error == ENXIO;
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

std::string_view Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

bool TerminalHasNoColours() {
    if (!Env("NO_COLOR").empty()) return true;
    std::string_view term = Env("TERM");
    return term.empty() || term == "dumb" || term.starts_with("vt");
}

// The linux console prints the cursor-style sequence instead of obeying it.
bool TerminalHasCursorStyles() {
    return !Env("TERM").starts_with("linux");
}

std::string Csi(int a, int b, char final) {
    return "\x1b[" + std::to_string(a) + ";" + std::to_string(b) + final;
}

std::string Sgr(int foreground, int background, bool monochrome) {
    foreground &= 15;
    background &= 7;
    if (monochrome) {
        // Light backgrounds show as reverse video, bright text as bold.
        std::string s = "\x1b[0";
        if (background != 0) s += ";7";
        if (foreground >= 8 && background == 0) s += ";1";
        return s + "m";
    }
    int fg = foreground >= 8 ? 90 + kAnsiColour[foreground - 8] : 30 + kAnsiColour[foreground];
    return "\x1b[0;" + std::to_string(fg) + ";" + std::to_string(40 + kAnsiColour[background]) +
           "m";
}

}  // namespace

TerminalPlatform::TerminalPlatform(int inFd, int outFd, FilePrinter& printer, bool strict)
    : in_(inFd),
      out_(outFd),
      printer_(printer),
      strict_(strict),
      minRows_(strict ? kScreenRows : kScreenRows - 1) {
    monochrome_ = TerminalHasNoColours();
    cursorStyles_ = TerminalHasCursorStyles();
    if (::tcgetattr(in_, &gSaved.Original) == 0) {
        gSaved.InFd = in_;
        gSaved.OutFd = out_;
        termios raw = RawMode(gSaved.Original, strict_);
        ::tcsetattr(in_, TCSADRAIN, &raw);
        gSaved.CursorStyles = cursorStyles_;
        gSaved.Active = 1;
        taken_ = true;
    }
    InstallHandlers();
    InstallStopHandlers();
    ReadScreenSize();
    // A smaller terminal shows the size notice; the copy keeps the whole screen.
    screen_ = MakeScreenCells(std::max(terminalColumns_, kScreenColumns),
                              std::max(terminalRows_, minRows_));
    pending_ += kEnterScreen;
    ApplyColours();
    pending_ += "\x1b[2J";
    ApplyWindow();
    MoveCursor();
    SendPending();
}

TerminalPlatform::~TerminalPlatform() {
    SendPending();
    bool restored = gSaved.Active;
    RestoreTerminal();
    taken_ = false;  // a late continue takes nothing back now
    RemoveStopHandlers();
    RemoveHandlers();
    if (restored && !inputEnded_ && !leftAtNotice_ && writeError_ == 0) {
        pending_ = LastScreenText();
        SendPending();
    }
}

// --- Screen ---

void TerminalPlatform::ReadScreenSize() {
    winsize ws{};
    if (::ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        terminalColumns_ = ws.ws_col;
        terminalRows_ = ws.ws_row;
    }
}

// --- Too small a terminal ---

bool TerminalPlatform::TooSmall() const {
    return terminalColumns_ < kScreenColumns || terminalRows_ < minRows_;
}

int TerminalPlatform::ScreenRows() {
    return std::min(screen_.Rows, kScreenRows);
}

std::string TerminalPlatform::SizeNotice() {
    std::string notice = "Window too small (" + std::to_string(terminalColumns_) + " x " +
                         std::to_string(terminalRows_) + "): please make it at least " +
                         std::to_string(kScreenColumns) + " x " + std::to_string(minRows_) +
                         ".\r\nFor plain text in any window, start yarne with --plain." +
                         "\r\nCtrl-C leaves.";
    if (notice == sizeNotice_) return {};
    sizeNotice_ = notice;
    return std::string(kEnterScreen) + "\x1b[0m\x1b[r\x1b[H\x1b[2J" + notice;
}

// The game's screen again in place of the notice.
void TerminalPlatform::Repaint() {
    sizeNotice_.clear();
    RedrawScreen();
}

// Keys typed meanwhile wait until the game can be seen again.
void TerminalPlatform::WaitUntilLargeEnough() {
    while (TooSmall()) {
        Flush();
        ReadAtNotice();
        CheckResize();
    }
}

// Waits a little for keys (a resize wakes it at once) and keeps them for the
// game; Ctrl-C among them ends the program.
void TerminalPlatform::ReadAtNotice() {
    pollfd p{in_, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) return;
    char buf[256];
    const ssize_t n = ::read(in_, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {  // the terminal has gone
        inputEnded_ = true;
        EndOfInput();
    }
    const std::string_view bytes(buf, static_cast<std::size_t>(n));
    if (bytes.find(kCtrlC) != std::string_view::npos) {
        leftAtNotice_ = true;
        pending_.clear();
        throw ProgramExit{kInterruptedStatus, {}};
    }
    decoder_.Feed(bytes);
    TakeKeys();
}

// The text of the window below the status line, without the blank rows
// around it, as plain UTF-8 lines.
std::string TerminalPlatform::LastScreenText() {
    std::vector<std::string> lines;
    for (int r = 2; r <= screen_.Rows; ++r) {
        std::string line;
        for (int c = 1; c <= screen_.Columns; ++c)
            AppendScreenGlyph(line, CellAt(screen_, r, c).Char);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) text += lines[i] + "\r\n";
    return text;
}

void TerminalPlatform::ApplyWindow() {
    // Setting the scroll region homes the terminal's cursor.
    pending_ += Csi(TopRow(screen_), screen_.Rows, 'r');
    screen_.WrapPending = false;
}

void TerminalPlatform::ApplyColours() {
    pending_ += Sgr(screen_.Foreground, screen_.Background, monochrome_);
}

void TerminalPlatform::MoveCursor() {
    pending_ += Csi(screen_.Row, screen_.Column, 'H');
}

void TerminalPlatform::CheckResize() {
    if (!gResized) return;
    gResized = 0;
    ReadScreenSize();
    // The cursor moves into what is left of the window.
    const int rowsBefore = screen_.Rows;
    ResizeScreenCells(screen_, std::max(terminalColumns_, kScreenColumns),
                      std::max(terminalRows_, minRows_));
    ApplyWindow();
    RedrawStatusLine();
    // Fewer rows: the window's text has moved up, on the terminal as well.
    if ((!sizeNotice_.empty() || screen_.Rows < rowsBefore) && !TooSmall()) Repaint();
}

void TerminalPlatform::RedrawStatusLine() {
    DrawRows(1, 1);
    ApplyColours();
    screen_.WrapPending = false;
    MoveCursor();
}

// Each row from its first column; the colours change only where the cells' do.
void TerminalPlatform::DrawRows(int first, int last) {
    int shown = -1;
    for (int r = first; r <= last; ++r) {
        pending_ += Csi(r, 1, 'H');
        for (int c = 1; c <= screen_.Columns; ++c) {
            const ScreenCell cell = CellAt(screen_, r, c);
            if (cell.Colours != shown) {
                pending_ += Sgr(CellForeground(cell), CellBackground(cell), monochrome_);
                shown = cell.Colours;
            }
            AppendScreenGlyph(pending_, cell.Char);
        }
    }
}

void TerminalPlatform::Write(std::string_view text) {
    CheckResize();
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\r':
                CarriageReturn();
                break;
            case '\n':
                LineFeed();
                break;
            case '\b':
                Backspace();
                break;
            case '\a':
                pending_ += '\a';
                break;
            default:
                // Other control bytes (Esc among them) never reach the terminal.
                if (c >= 32) PutChar(c);
        }
    }
}

// The terminal wraps by itself: after the last column it moves on with the
// next character, as the copy does.
void TerminalPlatform::PutChar(unsigned char c) {
    if (yarne::PutChar(screen_, c)) pending_ += "\r\n";
    AppendScreenGlyph(pending_, c);
}

void TerminalPlatform::CarriageReturn() {
    pending_ += '\r';
    yarne::CarriageReturn(screen_);
}

// At the bottom the terminal scrolls its scroll region, as the copy does.
void TerminalPlatform::LineFeed() {
    // Put the terminal's cursor plainly on the last column first.
    if (screen_.WrapPending) MoveCursor();
    pending_ += '\n';
    yarne::LineFeed(screen_);
}

void TerminalPlatform::Backspace() {
    switch (yarne::Backspace(screen_)) {
        case BackspaceMove::KeptAtEnd:
            MoveCursor();  // the terminal's cursor plainly on the last column written
            break;
        case BackspaceMove::Back:
            pending_ += '\b';
            break;
        case BackspaceMove::None:
            break;
    }
}

void TerminalPlatform::SetWindow(Window w) {
    CheckResize();
    yarne::SetWindow(screen_, w);
    ApplyWindow();
    MoveCursor();
}

ScreenPos TerminalPlatform::CursorPosition() {
    return yarne::CursorPosition(screen_);
}

void TerminalPlatform::GotoXY(int column, int row) {
    CheckResize();
    yarne::GotoXY(screen_, column, row);
    MoveCursor();
}

void TerminalPlatform::ClearWindow() {
    CheckResize();
    yarne::ClearWindow(screen_);
    MoveCursor();
    pending_ += "\x1b[J";  // to the end of the screen, in the current colours
}

void TerminalPlatform::SetCursorShape(CursorShape shape) {
    cursorShape_ = shape;
    switch (shape) {
        case CursorShape::Hidden:
            pending_ += kHideCursor;
            break;
        case CursorShape::Typing:
            if (cursorStyles_) pending_ += kBlockCursor;
            pending_ += kShowCursor;
            break;
        case CursorShape::Normal:
            if (cursorStyles_) pending_ += kDefaultCursor;
            pending_ += kShowCursor;
            break;
    }
}

void TerminalPlatform::SetColours(int foreground, int background) {
    yarne::SetColours(screen_, foreground, background);
    ApplyColours();
}

void TerminalPlatform::Flush() {
    SendPending();
    ReportWriteError();
    printer_.Flush();
}

// What goes out now: after a stop the whole screen again, and while the
// terminal is too small only the notice (the screen waits in the copy).
void TerminalPlatform::PreparePending() {
    CheckContinued();
    if (gSaved.Active && TooSmall()) pending_ = SizeNotice();
}

void TerminalPlatform::SendPending() {
    PreparePending();
    std::size_t done = 0;
    while (done < pending_.size() && writeError_ == 0) {
        if (gContinued) {  // stopped and continued on the way: draw it all again
            PreparePending();
            done = 0;
            continue;
        }
        ssize_t n = ::write(out_, pending_.data() + done, pending_.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{out_, POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        writeError_ = n < 0 ? errno : EIO;  // nothing more is written
    }
    pending_.clear();
}

// A screen that cannot be written to ends the program, once: quietly when
// the terminal has gone (the end of input), else with the reason.
void TerminalPlatform::ReportWriteError() {
    if (writeError_ == 0 || writeErrorReported_) return;
    writeErrorReported_ = true;
    if (TerminalLost(writeError_)) throw ProgramExit{0, {}};
    throw ProgramExit{1, std::string("cannot write to the screen: ") + std::strerror(writeError_)};
}

// After a stop: raw mode and the alternate screen again, and the whole
// screen drawn from the copy (what was waiting to be written is in it).
void TerminalPlatform::CheckContinued() {
    if (!gContinued) return;
    gContinued = 0;
    if (!taken_) return;
    termios raw = RawMode(gSaved.Original, strict_);
    ::tcsetattr(in_, TCSADRAIN, &raw);
    gSaved.Active = 1;
    gResized = 1;  // the size may have changed while stopped
    CheckResize();
    Repaint();  // whatever was shown while stopped is gone
}

void TerminalPlatform::RedrawScreen() {
    const bool wrapPending = screen_.WrapPending;
    pending_.clear();
    pending_ += kEnterScreen;
    pending_ += "\x1b[r";
    DrawRows(1, screen_.Rows);
    ApplyColours();
    ApplyWindow();
    SetCursorShape(cursorShape_);
    MoveCursor();
    screen_.WrapPending = wrapPending;
}

void TerminalPlatform::Delay(int milliseconds) {
    WaitUntilLargeEnough();  // the title's pause is not spent unseen
    Flush();
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void TerminalPlatform::Tone(int, int milliseconds) {
    pending_ += '\a';
    Delay(milliseconds);
}

// --- Keyboard ---

bool TerminalPlatform::ReadBytes(int timeoutMs) {
    while (true) {
        CheckResize();
        const std::size_t waiting = keys_.size();
        WaitUntilLargeEnough();
        if (keys_.size() > waiting) return true;  // typed at the size notice
        Flush();                                  // takes the terminal again first after a stop
        pollfd p{in_, POLLIN, 0};
        int r = ::poll(&p, 1, timeoutMs);
        if (r < 0) {
            if (errno == EINTR) continue;
            inputEnded_ = true;
            return false;
        }
        if (r == 0) return false;
        char buf[256];
        ssize_t n = ::read(in_, buf, sizeof buf);
        if (n > 0) {
            decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
            TakeKeys();
            return true;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        inputEnded_ = true;  // end of input or hangup
        return false;
    }
}

void TerminalPlatform::TakeKeys() {
    std::vector<KeyEvent> keys = decoder_.TakeKeys();
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void TerminalPlatform::Fill(int timeoutMs) {
    if (!ReadBytes(timeoutMs)) return;
    // An unfinished sequence: the rest follows at once, or it was a lone Esc.
    while (decoder_.Unfinished()) {
        if (!ReadBytes(kEscapeWaitMs)) {
            decoder_.Finish();
            TakeKeys();
            return;
        }
    }
}

KeyEvent TerminalPlatform::NextKey() {
    while (keys_.empty()) {
        if (inputEnded_) EndOfInput();
        Fill(-1);
    }
    KeyEvent k = keys_.front();
    keys_.pop_front();
    return k;
}

void TerminalPlatform::EndOfInput() {
    pending_.clear();  // nothing more is written once the input has ended
    throw ProgramExit{0, {}};
}

bool TerminalPlatform::KeyPressed() {
    if (pendingScanCode_ >= 0 || !keys_.empty() || inputEnded_) return true;
    Fill(0);
    return !keys_.empty() || inputEnded_;
}

int TerminalPlatform::ReadKey() {
    if (pendingScanCode_ >= 0) {
        int scan = pendingScanCode_;
        pendingScanCode_ = -1;
        return scan;
    }
    KeyEvent k = NextKey();
    if (!k.Extended) return undoKey_ && k.Code == kCtrlU ? kKeyUndo : k.Code;
    pendingScanCode_ = k.Code;
    return kKeyPrefix;
}

std::string TerminalPlatform::ReadLine() {
    pendingScanCode_ = -1;
    return EditLine(*this, [this] {
        KeyEvent k = NextKey();
        return k.Extended ? -1 : k.Code;
    });
}

}  // namespace yarne
