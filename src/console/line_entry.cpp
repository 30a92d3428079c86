// Command-line entry: the key-by-key line editor, its shortcut keys, the key
// chart, the RETURN pause and the yes/no question.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/line_editor.h"
#include "platform/cp437.h"
#include "world/text.h"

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

// The chart's two boxes side by side take this many columns; where the text
// is shown narrower, the cursor keys' box (from kCursorBoxAt) comes under
// the function keys' (the columns before kFunctionBoxEnd).
constexpr int kKeyChartColumns = 71;
constexpr std::size_t kFunctionBoxEnd = 25;
constexpr std::size_t kCursorBoxAt = 30;
constexpr std::string_view kKeyChartHeading =
    "        FUNCTION KEYS                        CURSOR KEYS";

std::string ChartLine(std::string_view line) {
    return Utf8ToCp437(line).value_or(std::string(line));
}

std::string RightTrimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The chart's lines as the text's width allows: the boxes side by side, or
// one above the other.
std::vector<std::string> KeyChartLines(int columns) {
    std::vector<std::string> lines;
    if (columns >= kKeyChartColumns) {
        lines.emplace_back(kKeyChartHeading);
        for (auto line : kKeyChart) lines.push_back(ChartLine(line));
        return lines;
    }
    lines.emplace_back(RightTrimmed(std::string(kKeyChartHeading.substr(0, 22))));
    for (auto line : kKeyChart)
        lines.push_back(RightTrimmed(ChartLine(line).substr(0, kFunctionBoxEnd)));
    lines.emplace_back();
    lines.emplace_back("                   CURSOR KEYS");
    for (auto line : kKeyChart) {
        const std::string pc = ChartLine(line);
        if (pc.size() > kCursorBoxAt) lines.push_back("    " + pc.substr(kCursorBoxAt));
    }
    return lines;
}

// Writes a completing text and ends the output line.
void EnterWholeLine(Console& c, std::string& buffer, const char* text) {
    buffer = text;
    c.Out(buffer);
    c.OutLn();
}

// --- The line editor of today ---
// The platform brings the screen from one state of the line to the next;
// the printer gets the line once, as it was entered.

void Redraw(Platform& screen, const EditedLine& was, const EditedLine& now) {
    screen.ShowTypedLine({was.Text, was.Cursor}, {now.Text, now.Cursor});
}

// The cursor after the line's last character, where the line is ended: a
// line that runs on into the next row is ended below all of it.
void CursorToLineEnd(Platform& screen, EditedLine& line) {
    if (line.Cursor == line.Text.size()) return;
    const EditedLine was = line;
    line.Cursor = line.Text.size();
    Redraw(screen, was, line);
}

// A line that a single key completed: shown, and ended, on both.
void EndEnteredLine(Console& c, const std::string& text) {
    c.Platform.Write("\r\n");
    c.PrintEcho(text + "\r\n");
}

// The line Enter completed, ended as the old editor ends it.
void EndTypedLine(Console& c, const std::string& text) {
    c.Platform.Write("\r\r\n");
    c.PrintEcho(text + "\r");
    c.PrintEcho(" \r\n");
}

// Shows `text` in place of the line, cursor after it.
void ShowInLine(Console& c, EditedLine& line, const std::string& text) {
    EditedLine now = line;
    now.Text = text;
    now.Cursor = text.size();
    Redraw(c.Platform, line, now);
    line = now;
}

// The line that the undo key, "-" or "+" on an empty line enters.
const char* WholeLineOf(EditOutcome outcome) {
    switch (outcome) {
        case EditOutcome::Undo:
            return kUndoLine;
        case EditOutcome::Up:
            return "UP";
        case EditOutcome::Down:
            return "DOWN";
        default:
            return "";
    }
}

TypedLine ReadEditedLine(Console& c, LineKeys keys) {
    const EditRules rules{.Shortcuts = keys.Shortcuts, .Undo = keys.Undo, .MaxLength = Line::kMax};
    EditedLine line;
    while (true) {
        KeyPress k = c.Platform.ReadKeyPress();
        if (!k.Extended && c.UpperCaseEcho && k.Code >= 'a' && k.Code <= 'z')
            k.Code = Upper(k.Code);
        const EditedLine was = line;
        const EditOutcome outcome = EditLineKey(line, k, c.History, rules);
        const char* whole = "";  // the text of a key that completes the line
        switch (outcome) {
            case EditOutcome::Unchanged:
                continue;
            case EditOutcome::Edited:
                Redraw(c.Platform, was, line);
                continue;
            case EditOutcome::Enter: {
                const std::string typed = UpperCase(line.Text);
                CursorToLineEnd(c.Platform, line);
                EndTypedLine(c, line.Text);
                if (keys.Shortcuts) RememberLine(c.History, typed);
                return {Line(typed), false};
            }
            case EditOutcome::Shortcut: {
                const Shortcut* s = FindShortcut(k.Code);
                if (!s) continue;
                ShowInLine(c, line, s->Text);
                if (line.Text.find(' ') != std::string::npos) continue;
                whole = s->Text;
                break;
            }
            case EditOutcome::KeyChart:
                c.ExplainKeys();
                return {Line("LOOK"), true};
            default:
                whole = WholeLineOf(outcome);
                break;
        }
        ShowInLine(c, line, whole);
        EndEnteredLine(c, line.Text);
        return {Line(line.Text), false};
    }
}

}  // namespace

TypedLine Console::ReadCommandLine(LineKeys keys) {
    if (keys.Editing) {
        Platform.SetCursorShape(CursorShape::Typing);
        UseInputColours();
        const TypedLine typed = ReadEditedLine(*this, keys);
        Platform.SetCursorShape(CursorShape::Hidden);
        UseTextColours();
        return typed;
    }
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
    for (const std::string& line : KeyChartLines(Platform.TextColumns())) OutLn(line);
    OutBlankLine();
    WaitForReturn();
    Platform.SetCursorShape(CursorShape::Typing);
}

}  // namespace yarne
