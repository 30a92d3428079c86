#include "platform/paragraphs.h"

#include <algorithm>
#include <cstdlib>

namespace yarne {
namespace {

void BreakLine(FlowState& f, std::string& out) {
    out += "\r\n";
    f.Column = 0;
    f.Spaces = 0;
}

void PlaceWord(FlowState& f, std::string& out);

// A line centred in the game's 80 columns is centred in the window's width.
int IndentAtWidth(int blanks, int length, int width) {
    const int right = kGameColumns - blanks - length;
    if (blanks == 0 || right < 0 || std::abs(blanks - right) > 1) return blanks;
    return std::max(0, (width - length) / 2);
}

// A line that starts with blanks, as it is, or moved left so that it fits,
// or else as words like any other line.
void PlaceIndented(FlowState& f, std::string& out) {
    f.Indented = false;
    std::string line = std::move(f.Word);
    f.Word.clear();
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
        f.Spaces += static_cast<int>(line.size());
        return;
    }
    const int blanks = f.Spaces + static_cast<int>(first);
    std::string_view text = std::string_view(line).substr(first);
    const int trailing = static_cast<int>(text.size() - (text.find_last_not_of(' ') + 1));
    text.remove_suffix(static_cast<std::size_t>(trailing));
    const int length = static_cast<int>(text.size());
    f.Spaces =
        std::max(0, std::min(IndentAtWidth(blanks, length, f.Width), f.Width - f.Column - length));
    for (char c : text) {
        if (c == ' ') {
            PlaceWord(f, out);
            ++f.Spaces;
        } else {
            f.Word += c;
        }
    }
    PlaceWord(f, out);
    f.Spaces = trailing;
}

// The blanks and the word, on this line when they fit, else on the next
// (without the blanks); a word wider than the window is cut at its edge.
void PlaceWord(FlowState& f, std::string& out) {
    if (f.Indented) return PlaceIndented(f, out);
    if (f.Word.empty()) return;
    const int length = static_cast<int>(f.Word.size());
    if (f.Column > 0 && f.Column + f.Spaces + length > f.Width) BreakLine(f, out);
    out.append(static_cast<std::size_t>(f.Spaces), ' ');
    f.Column += f.Spaces;
    f.Spaces = 0;
    for (char c : f.Word) {
        if (f.Column >= f.Width) BreakLine(f, out);
        out += c;
        ++f.Column;
    }
    f.Word.clear();
}

// A character that starts one of the game's lines: the line before goes on
// into it, or its held end is written now.
void StartLine(FlowState& f, unsigned char c, bool typed, std::string& out) {
    f.LineStarted = true;
    f.Line = {0, true};
    if (f.BreakHeld) {
        f.BreakHeld = false;
        if (f.HaveBefore && FlowsOn(f.Before, c, typed)) {
            if (f.Spaces == 0) f.Spaces = 1;
            return;
        }
        PlaceWord(f, out);
        BreakLine(f, out);
    }
    f.Indented = c == ' ' && !typed && f.Column == 0 && f.Word.empty();
}

void EndLine(FlowState& f, std::string& out) {
    if (!f.LineStarted) f.Line = {0, true};  // an empty line
    PlaceWord(f, out);
    if (f.BreakHeld) BreakLine(f, out);  // an empty line never goes on
    f.Before = f.Line;
    f.HaveBefore = true;
    f.LineStarted = false;
    f.BreakHeld = true;
}

void Backspace(FlowState& f, std::string& out) {
    if (f.Line.Length > 0) --f.Line.Length;
    if (f.Indented) PlaceWord(f, out);
    if (!f.Word.empty()) {
        f.Word.pop_back();
    } else if (f.Spaces > 0) {
        --f.Spaces;
    } else if (f.Column > 0) {
        out += "\b \b";
        --f.Column;
    }
}

void PutCharacter(FlowState& f, unsigned char c, bool typed, std::string& out) {
    if (!f.LineStarted) StartLine(f, c, typed, out);
    ++f.Line.Length;
    if (typed || IsBoxGlyph(c)) f.Line.Said = false;
    if (f.Indented) {
        f.Word += static_cast<char>(c);
    } else if (c == ' ') {
        PlaceWord(f, out);
        ++f.Spaces;
    } else {
        f.Word += static_cast<char>(c);
    }
}

}  // namespace

// The PC characters drawn from U+2500 to U+259F (box lines, shades and
// blocks) are the bytes B0 to DF; asked of every character written.
bool IsBoxGlyph(unsigned char c) {
    return c >= 0xB0 && c <= 0xDF;
}

bool FlowsOn(const EndedLine& before, unsigned char first, bool typed) {
    return before.Said && before.Length >= kFlowingLineLength && !typed && first != ' ' &&
           !IsBoxGlyph(first);
}

std::string FlowText(FlowState& f, std::string_view text, bool typed) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\r':
                break;  // a line end is "\r\n"; a lone return starts nothing new
            case '\n':
                EndLine(f, out);
                break;
            case '\b':
                Backspace(f, out);
                break;
            case '\a':
                out += '\a';
                break;
            default:
                if (c >= 32) PutCharacter(f, c, typed, out);
        }
    }
    return out;
}

std::string FlowPlaceWord(FlowState& f) {
    std::string out;
    PlaceWord(f, out);
    return out;
}

std::string FlowSettle(FlowState& f) {
    std::string out;
    if (f.BreakHeld) {
        PlaceWord(f, out);
        BreakLine(f, out);
        f.BreakHeld = false;
    }
    PlaceWord(f, out);
    if (f.Spaces > 0 && f.Column + f.Spaces <= f.Width) {
        out.append(static_cast<std::size_t>(f.Spaces), ' ');
        f.Column += f.Spaces;
    }
    f.Spaces = 0;
    return out;
}

std::string FlowCleared(FlowState& f) {
    std::string out = FlowSettle(f);
    if (f.Column > 0) BreakLine(f, out);
    f.HaveBefore = false;
    f.LineStarted = false;
    return out;
}

}  // namespace yarne
