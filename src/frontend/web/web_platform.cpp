#include "frontend/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "frontend/screen/line_editing.h"
#include "world/text.h"

namespace yarne {
namespace {

constexpr int kExtendedKey = 256;
// The page's undo key (Ctrl-U), as the page sends it.
constexpr int kPageUndoKey = 1024;

// The page's side: Module.web is the page's object for this run of the program.
// clang-format off
EM_JS(void, web_set_glyphs, (const char* utf8), {
    Module.web.setGlyphs(UTF8ToString(utf8));
});
EM_JS(void, web_show, (const void* cells, int row, int column, int cursor, int bell), {
    Module.web.show(HEAPU8.subarray(cells, cells + 2 * 80 * 25), row, column, cursor, bell);
});
EM_JS(void, web_log, (const char* bytes, int length), {
    Module.web.log(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, web_print, (const char* bytes, int length), {
    Module.web.print(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(int, web_key_waiting, (), {
    return Module.web.keyWaiting() ? 1 : 0;
});
EM_ASYNC_JS(int, web_next_key, (), {
    return await Module.web.nextKey();
});
EM_ASYNC_JS(void, web_delay, (int milliseconds), {
    await Module.web.delay(milliseconds);
});
// A tone at its frequency, for its length; returns when it has been played.
EM_ASYNC_JS(void, web_tone, (int hertz, int milliseconds), {
    await Module.web.tone(hertz, milliseconds);
});
// One of YARNE's notes, for the page's bar, in the PC character set.
EM_JS(void, web_note, (const char* bytes, int length), {
    Module.web.note(HEAPU8.slice(bytes, bytes + length));
});
// The browser's local date and time: year, month (0-11), day, weekday (0 is
// Sunday), hour and minute.
EM_JS(void, web_local_time, (int* fields), {
    const d = new Date();
    HEAP32.set([d.getFullYear(), d.getMonth(), d.getDate(), d.getDay(), d.getHours(), d.getMinutes()],
               fields >> 2);
});
// clang-format on

constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// The glyph of every byte as the screen shows it: control bytes are never
// written.
std::string GlyphTable() {
    std::string glyphs;
    for (int b = 0; b < 256; ++b) {
        if (b < 32)
            glyphs += ' ';
        else
            AppendScreenGlyph(glyphs, static_cast<unsigned char>(b));
    }
    return glyphs;
}

}  // namespace

WebPlatform::WebPlatform() {
    web_set_glyphs(GlyphTable().c_str());
}

// --- Screen ---

// Below the status line, what is written goes to the log too, in runs
// marked as the game's text or the player's typing (what is written while
// a line is typed: the echo).
void WebPlatform::Log(std::string_view text) {
    if (!logging_) return;
    if (screen_.CurrentWindow == Window::FullScreen && screen_.Row == 1) return;
    const char kind = typing_ || cursor_ == CursorShape::Typing ? kLogTyped : kLogText;
    if (kind != logKind_) log_ += kind;
    logKind_ = kind;
    log_ += text;
}

void WebPlatform::Write(std::string_view text) {
    Log(text);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\r':
                CarriageReturn(screen_);
                break;
            case '\n':
                LineFeed(screen_);
                break;
            case '\b':
                Backspace(screen_);
                break;
            case '\a':
                bell_ = true;
                break;
            default:
                if (c >= 32) PutChar(screen_, c);
        }
    }
}

void WebPlatform::SetWindow(Window w) {
    yarne::SetWindow(screen_, w);
}

ScreenPos WebPlatform::CursorPosition() {
    return yarne::CursorPosition(screen_);
}

void WebPlatform::GotoXY(int column, int row) {
    yarne::GotoXY(screen_, column, row);
}

void WebPlatform::MoveCursorBack(int count) {
    const ScreenPos back = PositionBack(screen_, count);
    GotoXY(back.Column, back.Row);
}

// The log takes the line as typed, not the moves that showed it: the end
// that changed is taken back and written anew.
void WebPlatform::ShowTypedLine(TypedLineShown was, TypedLineShown now) {
    const std::size_t same = SharedStart(was, now);
    logging_ = false;
    RedrawTypedLine(*this, was, now);
    logging_ = true;
    std::string changed(was.Text.size() - same, '\b');
    changed += now.Text.substr(same);
    if (!changed.empty()) Log(changed);
}

void WebPlatform::ClearWindow() {
    yarne::ClearWindow(screen_);
    if (screen_.CurrentWindow == Window::Scroll) {
        log_ += kLogCleared;
        logKind_ = kLogCleared;
    }
}

void WebPlatform::SetCursorShape(CursorShape shape) {
    cursor_ = shape;
}

void WebPlatform::SetColours(int foreground, int background) {
    yarne::SetColours(screen_, foreground, background);
}

void WebPlatform::Flush() {
    static_assert(sizeof(ScreenCell) == 2);
    web_show(screen_.Cells.data(), screen_.Row, screen_.Column, static_cast<int>(cursor_),
             bell_ ? 1 : 0);
    bell_ = false;
    if (!log_.empty()) {
        web_log(log_.data(), static_cast<int>(log_.size()));
        log_.clear();
        logKind_ = 0;
    }
    if (!printed_.empty()) {
        web_print(printed_.data(), static_cast<int>(printed_.size()));
        printed_.clear();
    }
}

// --- Printer, clock and speaker ---

std::uint8_t WebPlatform::PrintByte(std::uint8_t b) {
    printed_.push_back(static_cast<char>(b));
    return kPrinterReadyStatus;
}

void WebPlatform::Delay(int milliseconds) {
    Flush();
    web_delay(std::max(milliseconds, 0));
}

void WebPlatform::Tone(int hertz, int milliseconds) {
    Flush();
    web_tone(hertz, std::max(milliseconds, 0));
}

// --- Keyboard ---

int WebPlatform::NextKey() {
    Flush();
    return web_next_key();
}

bool WebPlatform::KeyPressed() {
    return pendingScanCode_ >= 0 || web_key_waiting() != 0;
}

int WebPlatform::ReadKey() {
    if (pendingScanCode_ >= 0) {
        int scan = pendingScanCode_;
        pendingScanCode_ = -1;
        return scan;
    }
    int key = NextKey();
    while (key == kPageUndoKey && !undoKey_) key = NextKey();
    if (key == kPageUndoKey) return kKeyUndo;
    if (key < kExtendedKey) return key;
    pendingScanCode_ = key - kExtendedKey;
    return kKeyPrefix;
}

KeyPress WebPlatform::ReadKeyPress() {
    pendingScanCode_ = -1;
    int key = NextKey();
    while (key == kPageUndoKey && !undoKey_) key = NextKey();
    if (key == kPageUndoKey) return {kKeyUndo, false};
    if (key >= kExtendedKey) return {key - kExtendedKey, true};
    return {key, false};
}

std::string WebPlatform::ReadLine() {
    pendingScanCode_ = -1;
    typing_ = true;
    std::string line = EditLine(*this, [this] {
        int key = NextKey();
        return key >= kExtendedKey ? -1 : key;
    });
    typing_ = false;
    return line;
}

void WebPlatform::ShowNote(std::string_view text) {
    web_note(text.data(), static_cast<int>(text.size()));
}

// As the terminal's clock gives it: "Saturday 19 December 2026, 02:10".
std::string WebPlatform::LocalTime() {
    std::array<int, 6> f{};
    web_local_time(f.data());
    const auto [year, month, day, weekday, hour, minute] = f;
    if (month < 0 || month >= 12 || weekday < 0 || weekday >= 7) return {};
    const auto two = [](int n) { return PaddedLeft(Decimal(n), 2, '0'); };
    return std::string(kWeekdays[weekday]) + " " + two(day) + " " + kMonths[month] + " " +
           Decimal(year) + ", " + two(hour) + ":" + two(minute);
}

}  // namespace yarne
