// The line editor of today (line_editor.h).
#include "console/line_editor.h"

#include <algorithm>
#include <array>

namespace yarne {
namespace {

constexpr int kEscape = 27;  // the key alone, not the prefix of an extended key
constexpr int kCtrlN = 14;
constexpr int kCtrlP = 16;
constexpr int kCtrlU = 21;

// PC scan codes of the keys that edit a line with text in it.
constexpr int kUp = 72;
constexpr int kDown = 80;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kHome = 71;
constexpr int kEnd = 79;
constexpr int kDelete = 83;

// Scan codes 59 to 68 are F1 to F10; F11 and F12 lie outside this range.
bool IsFunctionKey(int scanCode) {
    return scanCode >= 59 && scanCode <= 68;
}

// The editing keys leave the recall: the next Up starts from the newest line
// again, with the text as it then stands.
void StopRecall(EditedLine& line, const LineHistory& history) {
    // Recalled is an index into the history; the value one past its end stands for no recall under
    // way.
    line.Recalled = history.size();
}

void Show(EditedLine& line, const std::string& text) {
    line.Text = text;
    line.Cursor = text.size();
}

// Up: the most recent earlier line starting with the text typed.
EditOutcome RecallOlder(EditedLine& line, const LineHistory& history) {
    // An index beyond the history counts as no recall, so the loop below never reads outside it.
    if (line.Recalled > history.size()) StopRecall(line, history);
    // The prefix is taken only when a recall starts; later presses search with it although Text is
    // by then a recalled line. With the history LOOK, GET LAMP, LOOK UP and LO typed, Up gives
    // LOOK UP and then LOOK; Down gives LOOK UP and then LO.
    if (line.Recalled == history.size()) line.RecallPrefix = line.Text;
    for (std::size_t i = line.Recalled; i-- > 0;) {
        if (!history[i].starts_with(line.RecallPrefix)) continue;
        line.Recalled = i;
        Show(line, history[i]);
        return EditOutcome::Edited;
    }
    return EditOutcome::Unchanged;
}

// Down: back toward the newest, and at last the text typed.
EditOutcome RecallNewer(EditedLine& line, const LineHistory& history) {
    if (line.Recalled >= history.size()) return EditOutcome::Unchanged;
    for (std::size_t i = line.Recalled + 1; i < history.size(); ++i) {
        if (!history[i].starts_with(line.RecallPrefix)) continue;
        line.Recalled = i;
        Show(line, history[i]);
        return EditOutcome::Edited;
    }
    line.Recalled = history.size();
    Show(line, line.RecallPrefix);
    return EditOutcome::Edited;
}

EditOutcome Erase(EditedLine& line, const LineHistory& history) {
    StopRecall(line, history);
    if (line.Text.empty()) return EditOutcome::Unchanged;
    Show(line, {});
    return EditOutcome::Edited;
}

// Leaves the recall running, unlike the keys that change the text: after Left or Home, Up goes on
// from the same line with the same prefix.
EditOutcome MoveTo(EditedLine& line, std::size_t at) {
    if (at == line.Cursor) return EditOutcome::Unchanged;
    line.Cursor = at;
    return EditOutcome::Edited;
}

// Serves Delete with the cursor's place and Backspace with the place before it. In LAMP with the
// cursor at 2, Delete leaves LAP and Backspace leaves LMP with the cursor at 1.
EditOutcome DeleteAt(EditedLine& line, const LineHistory& history, std::size_t at) {
    StopRecall(line, history);
    if (at >= line.Text.size()) return EditOutcome::Unchanged;
    line.Text.erase(at, 1);
    line.Cursor = at;
    return EditOutcome::Edited;
}

// A cursor or function key on a line with text in it.
EditOutcome ExtendedInLine(EditedLine& line, int scanCode, const LineHistory& history,
                           const EditRules& rules) {
    switch (scanCode) {
        case kUp:
            return RecallOlder(line, history);
        case kDown:
            return RecallNewer(line, history);
        case kLeft:
            return MoveTo(line, line.Cursor == 0 ? 0 : line.Cursor - 1);
        case kRight:
            return MoveTo(line, std::min(line.Cursor + 1, line.Text.size()));
        case kHome:
            return MoveTo(line, 0);
        case kEnd:
            return MoveTo(line, line.Text.size());
        case kDelete:
            return DeleteAt(line, history, line.Cursor);
        default:
            return rules.Shortcuts && IsFunctionKey(scanCode) ? EditOutcome::Shortcut
                                                              : EditOutcome::Unchanged;
    }
}

EditOutcome Extended(EditedLine& line, int scanCode, const LineHistory& history,
                     const EditRules& rules) {
    // On an empty line every extended key goes back to the caller, cursor keys included, so Up
    // recalls nothing there. Ctrl-P still does, since it does not pass through here.
    if (line.Text.empty()) return rules.Shortcuts ? EditOutcome::Shortcut : EditOutcome::Unchanged;
    return ExtendedInLine(line, scanCode, history, rules);
}

struct EmptyLineKey {
    int Code;
    EditOutcome Outcome;
};

// The keys that are commands on an empty line and characters after text.
constexpr std::array<EmptyLineKey, 3> kEmptyLineKeys{{
    {'?', EditOutcome::KeyChart},
    {'-', EditOutcome::Up},
    {'+', EditOutcome::Down},
}};

EditOutcome Insert(EditedLine& line, char c, const LineHistory& history, const EditRules& rules) {
    // Comes before the length check, so a full line refuses the character but has left the recall
    // all the same.
    StopRecall(line, history);
    if (line.Text.size() >= rules.MaxLength) return EditOutcome::Unchanged;
    line.Text.insert(line.Cursor, 1, c);
    ++line.Cursor;
    return EditOutcome::Edited;
}

}  // namespace

// Only a repeat of the newest line is dropped; an older duplicate is stored again. Trimming takes
// the oldest line away and shifts the indices, so a Recalled kept from before would then name
// another line.
void RememberLine(LineHistory& history, const std::string& line) {
    if (line.empty() || (!history.empty() && history.back() == line)) return;
    history.push_back(line);
    while (history.size() > kHistoryLines) history.pop_front();
}

EditOutcome EditLineKey(EditedLine& line, EditKey key, const LineHistory& history,
                        const EditRules& rules) {
    // Extended keys have to be split off first, because their scan codes overlap the characters:
    // 75 is Left there and the letter K below.
    if (key.Extended) return Extended(line, key.Code, history, rules);
    switch (key.Code) {
        case kKeyEnter:
            return EditOutcome::Enter;
        case kKeyBackspace:
            if (line.Cursor == 0) return EditOutcome::Unchanged;
            return DeleteAt(line, history, line.Cursor - 1);
        case kEscape:
            return Erase(line, history);
        case kKeyUndo:
        case kCtrlU:
            // The first press clears the text; the next one, on the line now empty, asks for an
            // undo if the rules allow it.
            if (!line.Text.empty()) return Erase(line, history);
            return rules.Undo ? EditOutcome::Undo : EditOutcome::Unchanged;
        case kCtrlP:
            return RecallOlder(line, history);
        case kCtrlN:
            return RecallNewer(line, history);
        default:
            break;
    }
    // Tested before the insertion, so ? asks for the key chart on an empty line and is typed like
    // any other character after text.
    if (line.Text.empty())
        for (const EmptyLineKey& k : kEmptyLineKeys)
            if (k.Code == key.Code) return k.Outcome;
    // Drops control codes that no case above took, and codes that would not fit the one byte of
    // the cast below.
    if (key.Code < 32 || key.Code > 255) return EditOutcome::Unchanged;
    return Insert(line, static_cast<char>(key.Code), history, rules);
}

}  // namespace yarne
