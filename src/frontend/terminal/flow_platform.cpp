/*
 * Gathers the bytes for the terminal in pending_ and writes them on a flush, before a wait for a
 * key and at the end. Game text passes through the flow_ state and then Show, which may stop
 * partway through it for a key. While the full-screen window is current the text fills statusRow_
 * instead, and leaving that window hands the row to ShowStatus. A typed line must be ended before
 * other text goes on from flow_.
 */
#include "frontend/terminal/flow_platform.h"

#include <chrono>
#include <optional>
#include <thread>

#include "frontend/screen/line_editing.h"
#include "frontend/screen/screen_cells.h"
#include "frontend/terminal/terminal_screen.h"

namespace yarne {
namespace {

// The window's title kept, to be put back at the end.
constexpr std::string_view kKeepTitle = "\x1b[22;0t";
constexpr std::string_view kPlainColours = "\x1b[0m";
constexpr std::string_view kScreenfulPrompt = "-- More (any key) --";
constexpr std::string_view kEraseLine = "\r\x1b[K";

std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// The first word after `label` in the row, "" when there is none.
std::string FieldAfter(const std::string& row, std::string_view label) {
    // Blanks after the label are skipped: "SCORE:   5  MOVE: 12" gives "5".
    const auto at = row.find(label);
    if (at == std::string::npos) return {};
    const std::string rest = Trimmed(std::string_view(row).substr(at + label.size()));
    return rest.substr(0, rest.find(' '));
}

std::string InUtf8(std::string_view pc) {
    std::string out;
    for (char c : pc) AppendScreenGlyph(out, static_cast<unsigned char>(c));
    return out;
}

}  // namespace

std::string StatusSummary(const std::string& row) {
    const auto score = row.find("SCORE:");
    // Without "SCORE:" and a "MOVE:" after it, the row is shown whole, only trimmed.
    if (score == std::string::npos || row.find("MOVE:", score) == std::string::npos)
        return InUtf8(Trimmed(row));
    const std::string room = InUtf8(Trimmed(row.substr(0, score)));
    return (room.empty() ? "" : room + " \u2014 ") + "Score: " + FieldAfter(row, "SCORE:") +
           " \u2014 Moves: " + FieldAfter(row, "MOVE:");
}

FlowPlatform::FlowPlatform(int inFd, int outFd, FilePrinter& printer, bool paging)
    : out_(outFd),
      printer_(printer),
      paging_(paging),
      colours_(!NoColourAsked()),
      monochrome_(TerminalHasNoColours()),
      writer_{outFd},
      keyboard_(inFd, [this] { return ReadyToWait(); }) {
    mode_.Take(inFd, out_, false, false, false);
    size_ = ReadTerminalSize(out_, size_);
    flow_.Width = size_.Columns;
    pending_ += kKeepTitle;
}

FlowPlatform::~FlowPlatform() {
    // After the input has ended or a write has failed nothing more is written here, but the
    // terminal mode is given back all the same.
    if (!keyboard_.InputEnded() && writer_.Error == 0) {
        pending_ += FlowCleared(flow_);
        WriteAll(writer_, pending_);
    }
    mode_.GiveBack();
}

void FlowPlatform::CheckResize() {
    if (ContinuedSinceAsked()) mode_.TakeAgain();
    if (!ResizedSinceAsked()) return;
    size_ = ReadTerminalSize(out_, size_);
    flow_.Width = size_.Columns;
}

// --- Screen ---

void FlowPlatform::Write(std::string_view text) {
    CheckResize();
    EndTypedLine();
    if (window_ == Window::FullScreen) {
        for (char c : text) {
            if (static_cast<unsigned char>(c) < 32) continue;
            // The row grows with blanks up to the column written: after GotoXY to column 61 on an
            // empty row, the character lands at index 60 behind 60 blanks.
            if (statusColumn_ >= static_cast<int>(statusRow_.size()))
                statusRow_.resize(static_cast<std::size_t>(statusColumn_) + 1, ' ');
            statusRow_[static_cast<std::size_t>(statusColumn_++)] = c;
        }
        return;
    }
    Show(FlowText(flow_, text, cursor_ == CursorShape::Typing));
}

void FlowPlatform::Show(const std::string& flowed) {
    for (char c : flowed) {
        if (c == '\r' || c == '\n' || c == '\b' || c == '\a')
            pending_ += c;
        else
            AppendScreenGlyph(pending_, static_cast<unsigned char>(c));
        if (c != '\n') continue;
        ++rowsShown_;
        // One row is left for the prompt: with 24 rows the stop comes after the 23rd line end.
        if (paging_ && !pausing_ && rowsShown_ >= size_.Rows - 1) PauseForScreenful();
    }
}

// On the new line, taken off it again once a key has come; the text goes on
// there.
void FlowPlatform::PauseForScreenful() {
    // Set during the wait so that ReadyToWait sends the prompt without settling the flow, as Show
    // is still in the middle of its text.
    pausing_ = true;
    pending_ += kScreenfulPrompt;
    const std::optional<KeyEvent> key = keyboard_.NextKey();
    pausing_ = false;
    if (!key) EndOfInput();
    pending_ += kEraseLine;
}

void FlowPlatform::SetWindow(Window w) {
    if (w == window_) return;
    EndTypedLine();
    window_ = w;
    if (w == Window::FullScreen) {
        statusRow_.clear();
        statusColumn_ = 0;
    } else {
        ShowStatus();
    }
}

void FlowPlatform::ShowStatus() {
    const std::string status = StatusSummary(statusRow_);
    // A status redrawn without change adds no line to the scrollback.
    if (status.empty() || status == statusShown_) return;
    statusShown_ = status;
    pending_ += "\x1b]2;" + status + "\x07";
    Show(FlowCleared(flow_));
    if (colours_) pending_ += kPlainColours;
    // Already UTF-8, so it bypasses Show, which would take each byte for a PC character; the line
    // end does go through Show, to be counted.
    pending_ += status;
    Show("\r\n");
}

void FlowPlatform::GotoXY(int column, int) {
    if (window_ == Window::FullScreen) statusColumn_ = std::max(0, column - 1);
}

void FlowPlatform::ClearWindow() {
    EndTypedLine();
    Show(FlowCleared(flow_));
}

void FlowPlatform::SetCursorShape(CursorShape shape) {
    cursor_ = shape;
    pending_ += shape == CursorShape::Hidden ? kHideCursor : kShowCursor;
}

void FlowPlatform::SetColours(int foreground, int background) {
    if (!colours_ || window_ == Window::FullScreen) return;
    EndTypedLine();
    // What FlowPlaceWord gives is queued before the colour sequence, so it keeps the old colours.
    Show(FlowPlaceWord(flow_));
    pending_ += ColourSequence(foreground, background, monochrome_);
}

// The typed line is drawn as the terminal wraps it, not flowed: the cursor
// moves through it as the player edits it.
void FlowPlatform::ShowTypedLine(TypedLineShown was, TypedLineShown now) {
    CheckResize();
    // Only the first change of a line settles the flow; the line's own bytes bypass Show, so they
    // neither count as rows nor pause.
    if (!typedLine_.Started()) Show(FlowSettle(flow_));
    pending_ += typedLine_.Bytes(flow_, was, now);
}

void FlowPlatform::EndTypedLine() {
    typedLine_.End(flow_);
}

void FlowPlatform::Flush() {
    CheckResize();
    Show(FlowSettle(flow_));
    Send();
}

// Written as it stands: in the middle of a screenful's text nothing more of
// it is placed.
void FlowPlatform::Send() {
    WriteAll(writer_, pending_);
    // Cleared before the error is reported, so a failed write's bytes are not sent again.
    pending_.clear();
    ReportWriteError(writer_);
}

// --- Time and sound ---

void FlowPlatform::Delay(int milliseconds) {
    Flush();
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The pitch is ignored; the bell goes out at once through Delay's flush.
void FlowPlatform::Tone(int, int milliseconds) {
    pending_ += '\a';
    Delay(milliseconds);
}

// --- Keyboard ---

bool FlowPlatform::ReadyToWait() {
    CheckResize();
    if (!pausing_) Show(FlowSettle(flow_));
    Send();
    // This runs before each poll of the keyboard, KeyPressed's included, so each one starts the
    // screenful count afresh.
    rowsShown_ = 0;
    return true;
}

void FlowPlatform::EndOfInput() {
    pending_.clear();
    throw ProgramExit{0, {}};
}

int FlowPlatform::ReadKey() {
    const std::optional<int> key = keyboard_.ReadKey();
    if (!key) EndOfInput();
    return *key;
}

std::string FlowPlatform::ReadLine() {
    // NextKey ignores a waiting scan code, so one left over from ReadKey would otherwise turn up
    // after the line.
    keyboard_.DropScanCode();
    return EditLine(*this, [this] {
        const std::optional<KeyEvent> k = keyboard_.NextKey();
        if (!k) EndOfInput();
        // An extended key becomes -1; otherwise cursor up, code 72, would pass for the letter H.
        return k->Extended ? -1 : k->Code;
    });
}

}  // namespace yarne
