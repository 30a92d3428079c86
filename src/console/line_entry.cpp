// Command-line entry: the key-by-key line editor, its shortcut keys, the key
// chart, the RETURN pause and the yes/no question.
#include <array>
#include <cctype>
#include <string>

#include "console/console.h"
#include "platform/cp437.h"
#include "state/game.h"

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
void EnterWholeLine(Game& g, std::string& buffer, const char* text) {
    buffer = text;
    Out(g, buffer);
    OutLn(g);
}

}  // namespace

Line ReadCommandLine(Game& g, Shortcuts shortcuts) {
    const bool withShortcuts = shortcuts == Shortcuts::On;
    std::string buffer;
    g.Console.Platform.SetCursorShape(CursorShape::Typing);
    UseInputColours(g);
    while (true) {
        int k = g.Console.Platform.ReadKey();
        if (k == kKeyPrefix && withShortcuts) {
            int scan = g.Console.Platform.ReadKey();
            buffer.clear();
            if (const Shortcut* s = FindShortcut(scan)) buffer = s->Text;
            if (buffer.empty()) continue;
            Out(g, buffer);
            if (buffer.find(' ') == std::string::npos) {
                OutLn(g);
                break;
            }
            continue;
        }
        if (k == kKeyUndo) {
            if (!withShortcuts || !g.Extras.Commands) continue;
            for (std::size_t i = 0; i < buffer.size(); ++i) Out(g, "\b \b");
            EnterWholeLine(g, buffer, kUndoLine);
            break;
        }
        if (k == '?') {
            ExplainKeys(g);
            buffer = "LOOK";
            break;
        }
        if (k == '-') {
            EnterWholeLine(g, buffer, "UP");
            break;
        }
        if (k == '+') {
            EnterWholeLine(g, buffer, "DOWN");
            break;
        }
        if (k == kKeyBackspace) {
            Out(g, "\b \b");
            if (!buffer.empty()) buffer.pop_back();
            continue;
        }
        char shown = static_cast<char>(k);
        if (g.Console.UpperCaseEcho && k >= 'a' && k <= 'z') shown = Upper(k);
        Out(g, std::string_view(&shown, 1));
        if (k == kKeyEnter) {
            OutBlankLine(g);
            break;
        }
        if (buffer.size() < Line::kMax) buffer.push_back(k >= 'a' && k <= 'z' ? Upper(k) : shown);
    }
    g.Console.Platform.SetCursorShape(CursorShape::Hidden);
    UseTextColours(g);
    return Line(buffer);
}

void ExplainKeys(Game& g) {
    g.Console.Platform.SetCursorShape(CursorShape::Hidden);
    OutLn(g, "EXPLAIN KEYS");
    OutBlankLine(g);
    OutBlankLine(g);
    OutLn(g, "You may use a single key to enter many of the most common commands:");
    OutBlankLine(g);
    // The chart with its pause fills a screen of 25 rows: on a shorter one
    // the lines before it have a pause of their own, and the chart comes whole.
    if (RowsShort(g) > 0) PagePause(g);
    OutLn(g, "        FUNCTION KEYS                        CURSOR KEYS");
    for (auto line : kKeyChart) OutLn(g, Utf8ToCp437(line).value_or(std::string(line)));
    OutBlankLine(g);
    WaitForReturn(g);
    g.Play.World.State.LastDescribedRoom = 0;
    g.Console.Platform.SetCursorShape(CursorShape::Typing);
}

char AskYesNo(Game& g) {
    Out(g, "Please answer Yes or No: ");
    Line answer = ReadCommandLine(g);
    return answer.empty() ? '\0' : Upper(answer[0]);
}

}  // namespace yarne
