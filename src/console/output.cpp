// GameOutput: the one channel for game text, with the printer echo.
#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "platform/cp437.h"

namespace yarne {
namespace {

constexpr std::string_view kBlankLine = " \r\n";
constexpr std::string_view kPrinterNotReady = " *** Printer is not ready to Print ***";

// The printer stopped taking bytes during play: the transcript ends, and the
// player is told once.
void PrinterFailed(Game& g) {
    g.Con.Transcript = false;
    g.Con.Paper = {};
    OutLn(g, kPrinterNotReady);
}

// Sends the bytes to the printer while it takes them.
void PrintBytes(Game& g, std::string_view bytes) {
    for (char c : bytes) {
        std::uint8_t status = g.Io.PrintByte(static_cast<std::uint8_t>(c));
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
    std::string_view row = g.Con.Paper.Text;
    row = row.substr(0, row.find_last_not_of(' ') + 1);
    std::string text;
    for (char c : row) AppendCp437AsUtf8(text, static_cast<unsigned char>(c));
    text += '\n';
    g.Con.Paper = {};
    PrintBytes(g, text);
}

void PaperCharacter(Game& g, char c) {
    if (g.Con.Paper.WrapPending) PrintPaperLine(g);
    PaperLine& p = g.Con.Paper;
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
        if (!g.Con.Transcript) return;
        switch (c) {
            case '\n':
                PrintPaperLine(g);
                break;
            case '\r':
                g.Con.Paper.Column = 0;
                g.Con.Paper.WrapPending = false;
                break;
            case '\b':
                PaperBackspace(g.Con.Paper);
                break;
            default:
                // Other control bytes never show on the screen.
                if (static_cast<unsigned char>(c) >= 32) PaperCharacter(g, c);
        }
    }
}

// The flush rule, for one handed-over piece.
void HandOver(Game& g, std::string_view piece) {
    const std::string_view shown = piece == kBlankLine ? std::string_view("\r\n") : piece;
    g.Io.Write(shown);
    if (!g.Con.Transcript) return;
    if (g.Con.ReadableTranscript)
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
    return g.Io.PrinterStatus() == kPrinterReadyStatus;
}

void StartTranscript(Game& g) {
    if (PrinterReady(g))
        g.Con.Transcript = true;
    else
        OutLn(g, kPrinterNotReady);
}

void StopTranscript(Game& g) {
    FinishTranscript(g);
    g.Con.Transcript = false;
}

void FinishTranscript(Game& g) {
    const PaperLine& p = g.Con.Paper;
    if (g.Con.Transcript && !p.Text.empty()) PrintPaperLine(g);
}

namespace {

// A monochrome screen keeps its own colours whatever the settings say.
const ColourSettings& ShownColours(Game& g) {
    return g.Io.IsMonochrome() ? kMonochromeColours : g.Con.Colours;
}

}  // namespace

void UseStatusColours(Game& g) {
    const ColourSettings& c = ShownColours(g);
    g.Io.SetColours(c.StatusTextColour, c.StatusBackgroundColour);
}

void UseTextColours(Game& g) {
    const ColourSettings& c = ShownColours(g);
    g.Io.SetColours(c.TextColour, c.BackgroundColour);
}

void UseInputColours(Game& g) {
    const ColourSettings& c = ShownColours(g);
    g.Io.SetColours(c.InputColour, c.BackgroundColour);
}

void ClearScreen(Game& g) {
    g.Io.ClearWindow();
}

int RowsShort(Game& g) {
    return std::max(0, kScreenRows - g.Io.ScreenRows());
}

void PagingCheck(Game& g) {
    if (g.Con.LinesOutput >= 21 - RowsShort(g)) {
        g.Con.LinesOutput = 0;
        PagePause(g);
    }
}

void PagePause(Game& g) {
    if (g.Con.Paging) WaitForReturn(g);
}

void CountLines(Game& g, int lines) {
    g.Con.LinesOutput = static_cast<std::int16_t>(g.Con.LinesOutput + lines);
}

}  // namespace yarne
