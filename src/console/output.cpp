// Out, OutLn and OutBlankLine: the one way for game text, with the printer echo.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/cp437.h"
#include "state/game.h"

namespace yarne {
namespace {

constexpr std::string_view kBlankLine = " \r\n";
constexpr char kDelete = 127;
constexpr std::string_view kPrinterNotReady = " *** Printer is not ready to Print ***";

constexpr std::size_t kNoteWidth = 79;

// The words of a note, as lines of at most kNoteWidth characters broken at
// blanks (a word longer than a line is cut where the line ends); each line
// after the first starts with a blank.
std::vector<std::string> NoteLines(std::string_view text) {
    std::vector<std::string> lines(1);
    auto startsLine = [](const std::string& line) { return line.empty() || line == " "; };
    while (!text.empty()) {
        const std::size_t blank = std::min(text.find(' '), text.size());
        std::string_view word = text.substr(0, blank);
        text.remove_prefix(std::min(blank + 1, text.size()));
        while (!word.empty()) {
            std::string& line = lines.back();
            const std::size_t gap = startsLine(line) ? 0 : 1;
            if (line.size() + gap + word.size() <= kNoteWidth) {
                line.append(gap, ' ').append(word);
                break;
            }
            // A word longer than any line (a long file name) fills this one.
            if (word.size() >= kNoteWidth - 1 && line.size() + gap < kNoteWidth) {
                const std::size_t room = kNoteWidth - line.size() - gap;
                line.append(gap, ' ').append(word.substr(0, room));
                word.remove_prefix(room);
            }
            lines.emplace_back(" ");
        }
    }
    return lines;
}

// After the printer's own message, one bracketed note with what the
// platform knows of the cause, for a player who reads notes.
void SayPrinterTrouble(Game& g) {
    if (!g.Extras.Notes) return;
    const std::string trouble = g.Platform.PrinterTrouble();
    if (trouble.empty()) return;
    for (const std::string& line : NoteLines("[" + trouble + ".]")) OutLn(g, line);
}

void SayPrinterNotReady(Game& g) {
    OutLn(g, kPrinterNotReady);
    SayPrinterTrouble(g);
}

// The printer stopped taking bytes during play: the transcript ends, and the
// player is told once.
void PrinterFailed(Game& g) {
    g.Console.Transcript = false;
    g.Console.Paper = {};
    SayPrinterNotReady(g);
}

// Sends the bytes to the printer while it takes them.
void PrintBytes(Game& g, std::string_view bytes) {
    for (char c : bytes) {
        std::uint8_t status = g.Platform.PrintByte(static_cast<std::uint8_t>(c));
        if ((status & kPrinterSelectedBit) == 0) {
            PrinterFailed(g);
            return;
        }
    }
}

// --- The readable transcript ---
// What the printer is to get goes through one screen row: a carriage return
// goes back to the first column, a backspace one column left, a character
// takes the place of the one under the cursor, and after the last column the
// next character starts a new row, as on the screen. Each row is printed once,
// when it ends, without its trailing blanks, in UTF-8 with one line end.

void PrintPaperLine(Game& g) {
    std::string_view row = g.Console.Paper.Text;
    row = row.substr(0, row.find_last_not_of(' ') + 1);
    std::string text;
    for (char c : row) {
        if (c == kDelete)
            text += "\u2302";  // the PC's small house, as the screen shows it
        else
            AppendCp437AsUtf8(text, static_cast<unsigned char>(c));
    }
    text += '\n';
    g.Console.Paper = {};
    PrintBytes(g, text);
}

void PaperCharacter(Game& g, char c) {
    if (g.Console.Paper.WrapPending) PrintPaperLine(g);
    PaperLine& p = g.Console.Paper;
    if (p.Column < p.Text.size())
        p.Text[p.Column] = c;
    else
        p.Text.push_back(c);
    if (p.Column + 1 >= static_cast<std::size_t>(kScreenColumns))
        p.WrapPending = true;
    else
        ++p.Column;
}

void PaperBackspace(PaperLine& p) {
    if (p.WrapPending)
        p.WrapPending = false;
    else if (p.Column > 0)
        --p.Column;
}

void PrintReadable(Game& g, std::string_view shown) {
    for (char c : shown) {
        if (!g.Console.Transcript) return;
        switch (c) {
            case '\n':
                PrintPaperLine(g);
                break;
            case '\r':
                g.Console.Paper.Column = 0;
                g.Console.Paper.WrapPending = false;
                break;
            case '\b':
                PaperBackspace(g.Console.Paper);
                break;
            default:
                // Other control bytes never show on the screen.
                if (static_cast<unsigned char>(c) >= 32) PaperCharacter(g, c);
        }
    }
}

// What becomes of one piece of at most 128 characters: it is written to the
// screen (a line holding a single blank as its line end alone), then, with
// the transcript on, to the printer: as the screen shows it, or byte by byte
// as it is. A byte the printer refuses ends the transcript, and the player is
// told.
void HandOver(Game& g, std::string_view piece) {
    const std::string_view shown = piece == kBlankLine ? std::string_view("\r\n") : piece;
    g.Platform.Write(shown);
    if (!g.Console.Transcript) return;
    if (g.Console.ReadableTranscript)
        PrintReadable(g, shown);
    else
        PrintBytes(g, piece);
}

}  // namespace

void Out(Game& g, std::string_view text) {
    do {
        std::size_t n = std::min(text.size(), kOutputBufferSize);
        HandOver(g, text.substr(0, n));
        text.remove_prefix(n);
    } while (!text.empty());
}

void OutLn(Game& g, std::string_view text) {
    // The text and its line end go out as one piece, as they would from one
    // string; a line of ordinary length is put together without allocating.
    std::array<char, 256> line;
    if (text.size() + 2 > line.size()) {
        Out(g, std::string(text) + "\r\n");
        return;
    }
    std::copy(text.begin(), text.end(), line.begin());
    line[text.size()] = '\r';
    line[text.size() + 1] = '\n';
    Out(g, std::string_view(line.data(), text.size() + 2));
}

void OutBlankLine(Game& g) {
    Out(g, kBlankLine);
}

bool PrinterReady(Game& g) {
    return g.Platform.PrinterStatus() == kPrinterReadyStatus;
}

void StartTranscript(Game& g) {
    if (PrinterReady(g))
        g.Console.Transcript = true;
    else
        SayPrinterNotReady(g);
}

void StopTranscript(Game& g) {
    FinishTranscript(g);
    g.Console.Transcript = false;
}

void FinishTranscript(Game& g) {
    const PaperLine& p = g.Console.Paper;
    if (g.Console.Transcript && !p.Text.empty()) PrintPaperLine(g);
}

namespace {

// A monochrome screen keeps its own colours whatever the settings say.
const ColourSettings& ShownColours(Game& g) {
    return g.Platform.IsMonochrome() ? kMonochromeColours : g.Console.Colours;
}

}  // namespace

void UseStatusColours(Game& g) {
    const ColourSettings& c = ShownColours(g);
    g.Platform.SetColours(c.StatusTextColour, c.StatusBackgroundColour);
}

void UseTextColours(Game& g) {
    const ColourSettings& c = ShownColours(g);
    g.Platform.SetColours(c.TextColour, c.BackgroundColour);
}

void UseInputColours(Game& g) {
    const ColourSettings& c = ShownColours(g);
    g.Platform.SetColours(c.InputColour, c.BackgroundColour);
}

void ClearScreen(Game& g) {
    g.Platform.ClearWindow();
}

int RowsShort(Game& g) {
    return std::max(0, kScreenRows - g.Platform.ScreenRows());
}

void PagingCheck(Game& g) {
    if (g.Console.LinesOutput >= 21 - RowsShort(g)) {
        g.Console.LinesOutput = 0;
        PagePause(g);
    }
}

void PagePause(Game& g) {
    if (g.Console.Paging) WaitForReturn(g);
}

void CountLines(Game& g, int lines) {
    g.Console.LinesOutput = static_cast<std::int16_t>(g.Console.LinesOutput + lines);
}

void RestartLineCount(Game& g, int lines) {
    g.Console.LinesOutput = static_cast<std::int16_t>(lines);
}

}  // namespace yarne
