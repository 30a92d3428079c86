// Out, OutLn and OutBlankLine: the one way for game text, with the printer echo.
#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "state/game.h"

namespace yarne {
namespace {

constexpr std::string_view kBlankLine = " \r\n";
constexpr std::string_view kPrinterNotReady = " *** Printer is not ready to Print ***";

// The printer stopped taking bytes during play: the transcript ends, and the
// player is told once.
void PrinterFailed(Game& g) {
    g.Console.Transcript = false;
    OutLn(g, kPrinterNotReady);
}

// What becomes of one piece of at most 128 characters: it is written to the
// screen (a line holding a single blank as its line end alone), then, with
// the transcript on, to the printer byte by byte; a byte the printer refuses
// ends the transcript, and the player is told.
void HandOver(Game& g, std::string_view piece) {
    if (piece == kBlankLine)
        g.Platform.Write("\r\n");
    else
        g.Platform.Write(piece);
    if (!g.Console.Transcript) return;
    for (char c : piece) {
        std::uint8_t status = g.Platform.PrintByte(static_cast<std::uint8_t>(c));
        if ((status & kPrinterSelectedBit) == 0) {
            PrinterFailed(g);
            return;
        }
    }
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
        OutLn(g, kPrinterNotReady);
}

void StopTranscript(Game& g) {
    g.Console.Transcript = false;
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

void PagingCheck(Game& g) {
    if (g.Console.LinesOutput >= 21) {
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

}  // namespace yarne
