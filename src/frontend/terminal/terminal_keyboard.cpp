#include "frontend/terminal/terminal_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace yarne {
namespace {

// How long to wait after an Esc for the rest of a key's sequence.
constexpr int kEscapeWaitMs = 50;
// How long the size notice waits for keys before it looks at the size again.
constexpr int kNoticeWaitMs = 200;
// Ctrl-U: the undo key. Raw mode passes it through, no multiplexer takes it
// as its prefix and no game rule gives it a meaning.
constexpr int kCtrlU = 21;
constexpr char kCtrlC = 3;

}  // namespace

TerminalKeyboard::TerminalKeyboard(int inFd, std::function<bool()> readyToWait)
    : in_(inFd), readyToWait_(std::move(readyToWait)) {}

bool TerminalKeyboard::ReadBytes(int timeoutMs) {
    while (true) {
        if (!readyToWait_()) return true;  // typed at the size notice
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

NoticeInput TerminalKeyboard::ReadAtNotice() {
    pollfd p{in_, POLLIN, 0};
    if (::poll(&p, 1, kNoticeWaitMs) <= 0) return NoticeInput::Nothing;
    char buf[256];
    const ssize_t n = ::read(in_, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return NoticeInput::Nothing;
    if (n <= 0) {  // the terminal has gone
        inputEnded_ = true;
        return NoticeInput::Ended;
    }
    const std::string_view bytes(buf, static_cast<std::size_t>(n));
    if (bytes.find(kCtrlC) != std::string_view::npos) return NoticeInput::CtrlC;
    decoder_.Feed(bytes);
    TakeKeys();
    return NoticeInput::Keys;
}

void TerminalKeyboard::TakeKeys() {
    std::vector<KeyEvent> keys = decoder_.TakeKeys();
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void TerminalKeyboard::Fill(int timeoutMs) {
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

std::optional<KeyEvent> TerminalKeyboard::NextKey() {
    while (keys_.empty()) {
        if (inputEnded_) return std::nullopt;
        Fill(-1);
    }
    KeyEvent k = keys_.front();
    keys_.pop_front();
    return k;
}

void TerminalKeyboard::DropTyped() {
    ::tcflush(in_, TCIFLUSH);
    keys_.clear();
    pendingScanCode_ = -1;
}

bool TerminalKeyboard::KeyPressed() {
    if (pendingScanCode_ >= 0 || !keys_.empty() || inputEnded_) return true;
    Fill(0);
    return !keys_.empty() || inputEnded_;
}

std::optional<int> TerminalKeyboard::ReadKey() {
    if (pendingScanCode_ >= 0) {
        int scan = pendingScanCode_;
        pendingScanCode_ = -1;
        return scan;
    }
    std::optional<KeyEvent> k = NextKey();
    if (!k) return std::nullopt;
    if (!k->Extended) return undoKey_ && k->Code == kCtrlU ? kKeyUndo : k->Code;
    pendingScanCode_ = k->Code;
    return kKeyPrefix;
}

}  // namespace yarne
