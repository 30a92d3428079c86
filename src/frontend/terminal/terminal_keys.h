// Turning the bytes a terminal sends for its keys into PC keys: ordinary
// characters in the PC character set, and function and cursor-pad keys as
// their PC scan codes. Pure functions, so they can be tested without a
// terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yarne {

struct KeyEvent {
    int Code = 0;           // character code, or scan code when Extended
    bool Extended = false;  // a function or cursor-pad key
    bool operator==(const KeyEvent&) const = default;
};

struct DecodedKeys {
    std::vector<KeyEvent> Keys;
    std::size_t Consumed = 0;  // bytes used; the rest is an unfinished sequence
};

// Decodes the keys in `bytes`. When the bytes end inside what may still
// become an escape sequence or a UTF-8 character, decoding stops in front of
// it so the caller can wait for more. With `complete` set (nothing more came
// in time) such a tail is taken as typed: Esc alone is the key 27 and the
// bytes after it are ordinary keys.
//
// Enter (13 or 10) gives 13, Backspace (127 or 8) gives 8, Ctrl-C is
// ignored, and characters outside the PC character set are dropped, as are
// escape sequences for keys the PC keyboard does not have.
DecodedKeys DecodeKeys(std::string_view bytes, bool complete);

// Decodes keys from bytes as they are read, keeping an unfinished key
// between reads: whatever the read boundaries, the same bytes give the same
// keys (as long as no Finish comes between them).
class KeyDecoder {
  public:
    // Decodes the keys these bytes complete.
    void Feed(std::string_view bytes);
    // Nothing more came in time: an unfinished tail is taken as typed (see
    // DecodeKeys) and an over-long sequence being skipped is over.
    void Finish();
    // Whether the bytes so far end inside a key or a sequence.
    bool Unfinished() const { return !tail_.empty() || overlong_ != 0; }
    // The keys decoded so far, oldest first; they are handed over once.
    std::vector<KeyEvent> TakeKeys();

  private:
    void Decode(bool complete);

    std::string tail_;  // bytes of an unfinished key, at most a sequence's length
    int overlong_ = 0;  // inside an over-long sequence being skipped (its part)
    std::vector<KeyEvent> keys_;
};

}  // namespace yarne
