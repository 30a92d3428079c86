#include "frontend/terminal/terminal_keys.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/cp437.h"

namespace yarne {
namespace {

constexpr unsigned char kEsc = 27;
constexpr unsigned char kCtrlC = 3;
// Longer escape sequences than this are never keys: they are dropped.
constexpr std::size_t kMaxSequence = 32;

enum class Outcome { Key, Dropped, Incomplete, Overlong };

// Where an over-long sequence was when the bytes ran out: still in its
// parameters, or already in its intermediates.
enum class SequencePart { None, Parameters, Intermediates };

struct Step {
    Outcome Result = Outcome::Dropped;
    std::size_t Length = 0;
    KeyEvent Key{};
    SequencePart Part = SequencePart::None;  // for Overlong
};

Step KeyStep(std::size_t length, int code, bool extended) {
    return {Outcome::Key, length, {code, extended}};
}
Step Dropped(std::size_t length) {
    return {Outcome::Dropped, length, {}};
}
Step Incomplete() {
    return {Outcome::Incomplete, 0, {}};
}

struct FinalKey {
    char Final;
    int Code;
    bool Extended;
};

// Keys named by the last byte of a CSI (ESC [) or SS3 (ESC O) sequence.
constexpr std::array<FinalKey, 12> kFinalKeys{{
    {'A', 72, true},  // cursor up
    {'B', 80, true},  // cursor down
    {'C', 77, true},  // cursor right
    {'D', 75, true},  // cursor left
    {'H', 71, true},  // Home
    {'F', 79, true},  // End
    {'E', 76, true},  // the keypad's middle key
    {'P', 59, true},  // F1
    {'Q', 60, true},  // F2
    {'R', 61, true},  // F3
    {'S', 62, true},  // F4
    {'Z', 15, true},  // Shift+Tab
}};

struct NumberedKey {
    int Number;
    int Code;
};

// VT220-style keys: ESC [ number ~.
constexpr std::array<NumberedKey, 20> kNumberedKeys{{
    {1, 71},  {2, 82},  {3, 83},  {4, 79},  {5, 73},   {6, 81},   {7, 71},
    {8, 79},  {11, 59}, {12, 60}, {13, 61}, {14, 62},  {15, 63},  {17, 64},
    {18, 65}, {19, 66}, {20, 67}, {21, 68}, {23, 133}, {24, 134},
}};

// The application keypad's keys after SS3, from 'j' on.
constexpr std::string_view kKeypadChars = "*+,-./0123456789";

bool IsParameter(unsigned char c) {
    return c >= 0x30 && c <= 0x3F;
}
bool IsIntermediate(unsigned char c) {
    return c >= 0x20 && c <= 0x2F;
}
bool IsFinal(unsigned char c) {
    return c >= 0x40 && c <= 0x7E;
}

std::optional<KeyEvent> FinalByteKey(unsigned char final) {
    for (const auto& k : kFinalKeys)
        if (k.Final == static_cast<char>(final)) return KeyEvent{k.Code, k.Extended};
    return std::nullopt;
}

// The first number among a sequence's parameters (0 when there is none).
int FirstParameter(std::string_view params) {
    int n = 0;
    for (char c : params) {
        if (c < '0' || c > '9' || n > 1000) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<KeyEvent> NumberedKeyEvent(int number) {
    for (const auto& k : kNumberedKeys)
        if (k.Number == number) return KeyEvent{k.Code, true};
    return std::nullopt;
}

std::optional<KeyEvent> Ss3Key(unsigned char final) {
    if (final == 'M') return KeyEvent{13, false};  // keypad Enter
    if (final >= 'j' && final < 'j' + kKeypadChars.size())
        return KeyEvent{kKeypadChars[final - 'j'], false};
    return FinalByteKey(final);
}

std::optional<KeyEvent> CsiKey(std::string_view params, unsigned char final) {
    // ~ ends the VT220 keys; rxvt uses ^ and @ for them with Ctrl or Shift.
    if (final == '~' || final == '^' || final == '@')
        return NumberedKeyEvent(FirstParameter(params));
    return FinalByteKey(final);
}

// A CSI or SS3 sequence: ESC, its introducer, parameters, intermediates and
// one final byte. A sequence longer than kMaxSequence is no key, however it
// ends: it is dropped whole, and when the bytes run out inside it the rest
// is skipped as it comes (Overlong), so that where a read cuts it changes
// nothing.
Step ParseSequence(std::string_view b, bool ss3) {
    std::size_t i = 2;
    while (i < b.size() && IsParameter(b[i])) ++i;
    std::string_view params = b.substr(2, i - 2);
    const std::size_t paramsEnd = i;
    while (i < b.size() && IsIntermediate(b[i])) ++i;
    if (i >= b.size()) {
        if (b.size() <= kMaxSequence) return Incomplete();
        Step s = Dropped(b.size());
        s.Result = Outcome::Overlong;
        s.Part = i > paramsEnd ? SequencePart::Intermediates : SequencePart::Parameters;
        return s;
    }
    auto final = static_cast<unsigned char>(b[i]);
    if (!IsFinal(final)) return Dropped(i);  // broken off: drop what came so far
    auto key = ss3 ? Ss3Key(final) : CsiKey(params, final);
    if (!key || i + 1 > kMaxSequence) return Dropped(i + 1);
    return KeyStep(i + 1, key->Code, key->Extended);
}

// The bytes of an over-long sequence that go on from where the last read
// cut it: parameters (while no intermediate came), intermediates and its
// final byte. Returns how many belong to it; `part` becomes None once it has
// ended.
std::size_t SkipOverlong(std::string_view b, SequencePart& part) {
    std::size_t i = 0;
    while (i < b.size()) {
        auto c = static_cast<unsigned char>(b[i]);
        if (part == SequencePart::Parameters && IsParameter(c)) {
            ++i;
            continue;
        }
        if (IsIntermediate(c)) {
            part = SequencePart::Intermediates;
            ++i;
            continue;
        }
        part = SequencePart::None;
        if (IsFinal(c)) ++i;
        break;
    }
    return i;
}

// The linux console's F1..F5: ESC [ [ A..E.
Step ParseLinuxFunctionKey(std::string_view b) {
    if (b.size() < 4) return Incomplete();
    auto c = static_cast<unsigned char>(b[3]);
    if (c >= 'A' && c <= 'E') return KeyStep(4, 59 + (c - 'A'), true);
    return Dropped(IsFinal(c) ? 4 : 3);
}

Step ParseEscape(std::string_view b) {
    if (b.size() < 2) return Incomplete();
    if (b[1] == '[') {
        if (b.size() >= 3 && b[2] == '[') return ParseLinuxFunctionKey(b);
        return ParseSequence(b, false);
    }
    if (b[1] == 'O') return ParseSequence(b, true);
    return KeyStep(1, kEsc, false);  // Esc alone, another key follows
}

// The PC character for a Unicode character, if it has one.
std::optional<int> PcCharacter(std::string_view utf8) {
    for (int pc = 128; pc < 256; ++pc) {
        std::string glyph;
        AppendCp437AsUtf8(glyph, static_cast<unsigned char>(pc));
        if (glyph == utf8) return pc;
    }
    return std::nullopt;
}

std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

Step ParseUtf8(std::string_view b) {
    std::size_t n = Utf8Length(static_cast<unsigned char>(b[0]));
    if (n == 0) return Dropped(1);
    for (std::size_t i = 1; i < n; ++i) {
        if (i >= b.size()) return Incomplete();
        if ((static_cast<unsigned char>(b[i]) & 0xC0) != 0x80) return Dropped(i);
    }
    if (auto pc = PcCharacter(b.substr(0, n))) return KeyStep(n, *pc, false);
    return Dropped(n);
}

Step ParseOne(std::string_view b) {
    auto c = static_cast<unsigned char>(b[0]);
    if (c == kEsc) return ParseEscape(b);
    if (c >= 0x80) return ParseUtf8(b);
    if (c == '\r' || c == '\n') return KeyStep(1, 13, false);
    if (c == 127 || c == '\b') return KeyStep(1, 8, false);
    if (c == kCtrlC) return Dropped(1);
    return KeyStep(1, c, false);
}

// Decodes keys up to an unfinished tail (or all, with `complete`). An
// over-long sequence cut by the end of the bytes is dropped and its part
// reported in `overlong`.
DecodedKeys DecodeFrom(std::string_view bytes, bool complete, SequencePart& overlong) {
    DecodedKeys out;
    std::size_t pos = 0;
    overlong = SequencePart::None;
    while (pos < bytes.size()) {
        Step s = ParseOne(bytes.substr(pos));
        if (s.Result == Outcome::Overlong) overlong = s.Part;
        if (s.Result == Outcome::Incomplete) {
            if (!complete) break;
            // Nothing more came: an Esc is the Esc key, anything else unfinished
            // is dropped byte by byte.
            if (static_cast<unsigned char>(bytes[pos]) == kEsc)
                s = KeyStep(1, kEsc, false);
            else
                s = Dropped(1);
        }
        if (s.Result == Outcome::Key) out.Keys.push_back(s.Key);
        pos += s.Length;
    }
    out.Consumed = pos;
    return out;
}

}  // namespace

DecodedKeys DecodeKeys(std::string_view bytes, bool complete) {
    SequencePart overlong = SequencePart::None;
    return DecodeFrom(bytes, complete, overlong);
}

void KeyDecoder::Feed(std::string_view bytes) {
    if (overlong_ != 0) {
        auto part = static_cast<SequencePart>(overlong_);
        bytes.remove_prefix(SkipOverlong(bytes, part));
        overlong_ = static_cast<int>(part);
        if (part != SequencePart::None) return;  // all of it went on the sequence
    }
    tail_.append(bytes);
    Decode(false);
}

void KeyDecoder::Finish() {
    overlong_ = 0;
    Decode(true);
}

void KeyDecoder::Decode(bool complete) {
    SequencePart overlong = SequencePart::None;
    DecodedKeys d = DecodeFrom(tail_, complete, overlong);
    keys_.insert(keys_.end(), d.Keys.begin(), d.Keys.end());
    tail_.erase(0, d.Consumed);
    if (!complete) overlong_ = static_cast<int>(overlong);
}

std::vector<KeyEvent> KeyDecoder::TakeKeys() {
    return std::exchange(keys_, {});
}

}  // namespace yarne
