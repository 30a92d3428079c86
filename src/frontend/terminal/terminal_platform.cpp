#include "frontend/terminal/terminal_platform.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "frontend/screen/line_editing.h"

namespace yarne {

TerminalPlatform::TerminalPlatform(int inFd, int outFd, FilePrinter& printer, bool strict)
    : out_(outFd),
      printer_(printer),
      minRows_(strict ? kScreenRows : kScreenRows - 1),
      writer_{outFd},
      keyboard_(inFd, [this] { return ReadyToWait(); }) {
    screen_.Monochrome = TerminalHasNoColours();
    screen_.CursorStyles = TerminalHasCursorStyles();
    mode_.Take(inFd, out_, strict, screen_.CursorStyles);
    size_ = ReadTerminalSize(out_, size_);
    // A smaller terminal shows the size notice; the copy keeps the whole screen.
    StartScreen(screen_, std::max(size_.Columns, kScreenColumns), std::max(size_.Rows, minRows_));
    SendPending();
}

TerminalPlatform::~TerminalPlatform() {
    SendPending();
    const bool restored = mode_.GiveBack();
    if (restored && !keyboard_.InputEnded() && !leftAtNotice_ && writer_.Error == 0) {
        screen_.Pending = LastScreenText(screen_.Cells);
        SendPending();
    }
}

// --- Screen ---

int TerminalPlatform::ScreenRows() {
    return std::min(screen_.Cells.Rows, kScreenRows);
}

void TerminalPlatform::CheckResize() {
    if (!ResizedSinceAsked()) return;
    size_ = ReadTerminalSize(out_, size_);
    const bool fewerRows = ResizeScreen(screen_, std::max(size_.Columns, kScreenColumns),
                                        std::max(size_.Rows, minRows_));
    if ((!notice_.Shown.empty() || fewerRows) && !TooSmall(size_, minRows_)) Repaint();
}

void TerminalPlatform::Write(std::string_view text) {
    CheckResize();
    WriteText(screen_, text);
}

void TerminalPlatform::SetWindow(Window w) {
    CheckResize();
    yarne::SetWindow(screen_, w);
}

ScreenPos TerminalPlatform::CursorPosition() {
    return yarne::CursorPosition(screen_.Cells);
}

void TerminalPlatform::GotoXY(int column, int row) {
    CheckResize();
    yarne::GotoXY(screen_, column, row);
}

void TerminalPlatform::MoveCursorBack(int count) {
    const ScreenPos back = PositionBack(screen_.Cells, count);
    GotoXY(back.Column, back.Row);
}

void TerminalPlatform::ClearWindow() {
    CheckResize();
    yarne::ClearWindow(screen_);
}

void TerminalPlatform::SetCursorShape(CursorShape shape) {
    yarne::SetCursorShape(screen_, shape);
}

void TerminalPlatform::SetColours(int foreground, int background) {
    yarne::SetColours(screen_, foreground, background);
}

void TerminalPlatform::Flush() {
    SendPending();
    ReportWriteError(writer_);
}

// What goes out now: after a stop the whole screen again, and while the
// terminal is too small only the notice (the screen waits in the copy).
void TerminalPlatform::PreparePending() {
    CheckContinued();
    if (TerminalHeld() && TooSmall(size_, minRows_))
        screen_.Pending = ShowSizeNotice(notice_, size_, minRows_);
}

// Stopped and continued on the way: it is all drawn again.
void TerminalPlatform::SendPending() {
    PreparePending();
    while (!WriteAll(writer_, screen_.Pending, ContinuePending)) PreparePending();
    screen_.Pending.clear();
}

// After a stop: raw mode and the alternate screen again, and the whole
// screen drawn from the copy (what was waiting to be written is in it).
void TerminalPlatform::CheckContinued() {
    if (!ContinuedSinceAsked() || !mode_.TakeAgain()) return;
    CheckResize();
    Repaint();  // whatever was shown while stopped is gone
}

// --- Too small a terminal ---

// The game's screen again in place of the notice.
void TerminalPlatform::Repaint() {
    notice_.Shown.clear();
    RedrawScreen(screen_);
}

// Keys typed meanwhile wait until the game can be seen again.
void TerminalPlatform::WaitUntilLargeEnough() {
    while (TooSmall(size_, minRows_)) {
        Flush();
        ReadAtNotice();
        CheckResize();
    }
}

void TerminalPlatform::ReadAtNotice() {
    switch (keyboard_.ReadAtNotice()) {
        case NoticeInput::Ended:  // the terminal has gone
            EndOfInput();
        case NoticeInput::CtrlC:
            leftAtNotice_ = true;
            screen_.Pending.clear();
            throw ProgramExit{kLeftAtNoticeStatus, {}};
        case NoticeInput::Nothing:
        case NoticeInput::Keys:
            break;
    }
}

// --- Time and sound ---

void TerminalPlatform::Delay(int milliseconds) {
    WaitUntilLargeEnough();  // the title's pause is not spent unseen
    Flush();
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void TerminalPlatform::Tone(int, int milliseconds) {
    screen_.Pending += '\a';
    Delay(milliseconds);
}

// --- Keyboard ---

// The screen brought up to date before the keyboard waits. False when keys
// were typed at the size notice meanwhile.
bool TerminalPlatform::ReadyToWait() {
    CheckResize();
    const std::size_t waiting = keyboard_.Waiting();
    WaitUntilLargeEnough();
    if (keyboard_.Waiting() > waiting) return false;
    Flush();  // takes the terminal again first after a stop
    return true;
}

KeyEvent TerminalPlatform::NextKey() {
    const std::optional<KeyEvent> k = keyboard_.NextKey();
    if (!k) EndOfInput();
    return *k;
}

void TerminalPlatform::EndOfInput() {
    screen_.Pending.clear();  // nothing more is written once the input has ended
    throw ProgramExit{0, {}};
}

bool TerminalPlatform::KeyPressed() {
    return keyboard_.KeyPressed();
}

int TerminalPlatform::ReadKey() {
    const std::optional<int> key = keyboard_.ReadKey();
    if (!key) EndOfInput();
    return *key;
}

KeyPress TerminalPlatform::ReadKeyPress() {
    keyboard_.DropScanCode();
    const KeyEvent k = NextKey();
    return {k.Code, k.Extended};
}

std::string TerminalPlatform::ReadLine() {
    keyboard_.DropScanCode();
    return EditLine(*this, [this] {
        KeyEvent k = NextKey();
        return k.Extended ? -1 : k.Code;
    });
}

}  // namespace yarne
