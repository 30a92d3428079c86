// Command-line entry: the key-by-key line editor, its shortcut keys, the key
// chart, the RETURN pause and the yes/no question.
#include <array>
#include <cctype>
#include <string>

#include "console/console.h"
#include "platform/cp437.h"

namespace yarne {
namespace {

struct Shortcut {
    int ScanCode;
    const char* Text;  // a text with a blank in it leaves the line open
};

constexpr std::array<Shortcut, 20> kShortcuts{{
    {72, "NORTH"},     {80, "SOUTH"},     {75, "WEST"},      {77, "EAST"},  {71, "NORTHWEST"},
    {79, "SOUTHWEST"}, {73, "NORTHEAST"}, {81, "SOUTHEAST"}, {82, "ENTER"}, {83, "EXIT"},
    {59, "GET "},      {60, "DROP "},     {61, "EXAMINE "},  {62, "READ "}, {63, "OPEN "},
    {64, "CLOSE "},    {65, "INVENTORY"}, {66, "LOOK"},      {67, "SCORE"}, {68, "HELP"},
}};

const Shortcut* FindShortcut(int scanCode) {
    for (const auto& s : kShortcuts)
        if (s.ScanCode == scanCode) return &s;
    return nullptr;
}

char Upper(int c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The key chart is kept readable here with box-drawing characters and
// written in the PC character set.
constexpr std::array<std::string_view, 16> kKeyChart{{
    "    ┌─────────┬─────────┐     ┌─────────┬─────────┬─────────┬─────────┐",
    "    │    F1   │   F2    │     │  Home   │    ^    │  Pg Up  │    -    │",
    "    │   GET   │  DROP   │     │NORTHWEST│  NORTH  │NORTHEAST│   UP    │",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┤",
    "    │    F3   │   F4    │     │   <--   │         │   -->   │    +    │",
    "    │ EXAMINE │  READ   │     │   WEST  │         │   EAST  │  DOWN   │",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┘",
    "    │   F5    │   F6    │     │   End   │    v    │  Pg Dn  │",
    "    │  OPEN   │  CLOSE  │     │SOUTHWEST│  SOUTH  │SOUTHEAST│",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┘",
    "    │   F7    │   F8    │     │   Ins   │   Del   │",
    "    │INVENTORY│  LOOK   │     │  ENTER  │  EXIT   │",
    "    ├─────────┼─────────┤     └─────────┴─────────┘",
    "    │   F9    │   F10   │",
    "    │  SCORE  │  HELP   │",
    "    └─────────┴─────────┘",
}};

// Writes a completing text and ends the output line.
void EnterWholeLine(Console& c, std::string& buffer, const char* text) {
    buffer = text;
    c.Out(buffer);
    c.OutLn();
}

}  // namespace

TypedLine Console::ReadCommandLine(LineKeys keys) {
    std::string buffer;
    bool explained = false;
    Platform.SetCursorShape(CursorShape::Typing);
    UseInputColours();
    while (true) {
        int k = Platform.ReadKey();
        if (k == kKeyPrefix && keys.Shortcuts) {
            int scan = Platform.ReadKey();
            buffer.clear();
            if (const Shortcut* s = FindShortcut(scan)) buffer = s->Text;
            if (buffer.empty()) continue;
            Out(buffer);
            if (buffer.find(' ') == std::string::npos) {
                OutLn();
                break;
            }
            continue;
        }
        if (k == kKeyUndo) {
            if (!keys.Undo) continue;
            for (std::size_t i = 0; i < buffer.size(); ++i) Out("\b \b");
            EnterWholeLine(*this, buffer, kUndoLine);
            break;
        }
        if (k == '?') {
            ExplainKeys();
            explained = true;
            buffer = "LOOK";
            break;
        }
        if (k == '-') {
            EnterWholeLine(*this, buffer, "UP");
            break;
        }
        if (k == '+') {
            EnterWholeLine(*this, buffer, "DOWN");
            break;
        }
        if (k == kKeyBackspace) {
            Out("\b \b");
            if (!buffer.empty()) buffer.pop_back();
            continue;
        }
        char shown = static_cast<char>(k);
        if (UpperCaseEcho && k >= 'a' && k <= 'z') shown = Upper(k);
        Out(std::string_view(&shown, 1));
        if (k == kKeyEnter) {
            OutBlankLine();
            break;
        }
        if (buffer.size() < Line::kMax) buffer.push_back(k >= 'a' && k <= 'z' ? Upper(k) : shown);
    }
    Platform.SetCursorShape(CursorShape::Hidden);
    UseTextColours();
    return {Line(buffer), explained};
}

void Console::ExplainKeys() {
    Platform.SetCursorShape(CursorShape::Hidden);
    OutLn("EXPLAIN KEYS");
    OutBlankLine();
    OutBlankLine();
    OutLn("You may use a single key to enter many of the most common commands:");
    OutBlankLine();
    // The chart with its pause fills a screen of 25 rows: on a shorter one
    // the lines before it have a pause of their own, and the chart comes whole.
    if (RowsShort() > 0) PagePause();
    OutLn("        FUNCTION KEYS                        CURSOR KEYS");
    for (auto line : kKeyChart) OutLn(Utf8ToCp437(line).value_or(std::string(line)));
    OutBlankLine();
    WaitForReturn();
    Platform.SetCursorShape(CursorShape::Typing);
}

}  // namespace yarne
