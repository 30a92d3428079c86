// The keys typed at the terminal, read as they come and decoded into PC keys
// (terminal_keys.h): a key cut by a read waits for its rest, and an Esc with
// nothing after it in a moment is the Esc key.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

#include "frontend/terminal/terminal_keys.h"

namespace yarne {

// What came while the size notice was shown.
enum class NoticeInput { Nothing, Keys, CtrlC, Ended };

class TerminalKeyboard {
  public:
    // `readyToWait` runs before each wait for input; false means that keys
    // came meanwhile (typed at the size notice), and the read waits no more.
    TerminalKeyboard(int inFd, std::function<bool()> readyToWait);

    // Whether a key is waiting, or the input has ended.
    bool KeyPressed();
    // The next key as the PC gives it: an extended key as kKeyPrefix and
    // then its scan code. Nothing once the input has ended.
    std::optional<int> ReadKey();
    // The next whole key, waiting for it; nothing once the input has ended.
    std::optional<KeyEvent> NextKey();
    // The second half of an extended key is not given.
    void DropScanCode() { pendingScanCode_ = -1; }
    // Drops the keys typed and not yet read, those the terminal holds too.
    void DropTyped();
    // Ctrl-U gives kKeyUndo.
    void UseUndoKey(bool on) { undoKey_ = on; }

    // Waits a little for keys (a resize wakes it at once) and keeps them;
    // Ctrl-C among them keeps none.
    NoticeInput ReadAtNotice();

    bool InputEnded() const { return inputEnded_; }
    std::size_t Waiting() const { return keys_.size(); }

  private:
    bool ReadBytes(int timeoutMs);  // false when nothing came in time or input ended
    void TakeKeys();                // moves the decoded keys to keys_
    void Fill(int timeoutMs);       // waits for input and decodes the keys in it

    int in_;
    std::function<bool()> readyToWait_;
    KeyDecoder decoder_;  // keeps a key cut by a read until its rest comes
    std::deque<KeyEvent> keys_;
    int pendingScanCode_ = -1;  // second half of an extended key
    bool undoKey_ = false;
    bool inputEnded_ = false;
};

}  // namespace yarne
