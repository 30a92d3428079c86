// Out, OutLn and OutBlankLine: the one way for game text, with the printer echo.
#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "platform/cp437.h"

namespace yarne {
namespace {

constexpr std::string_view kBlankLine = " \r\n";
constexpr char kDelete = 127;
constexpr std::string_view kPrinterNotReady = " *** Printer is not ready to Print ***";

constexpr std::size_t kNoteWidth = 79;

// After the printer's own message, one bracketed note with what the
// platform knows of the cause, for a player who reads notes.
void SayPrinterTrouble(Console& con) {
    if (!con.Notes) return;
    const std::string trouble = con.Platform.PrinterTrouble();
    if (trouble.empty()) return;
    con.SayNote("[" + trouble + ".]");
}

// Once the transcript has started, where it goes, for a player who reads
// notes.
void SayPrinterPlace(Console& con) {
    if (!con.Notes) return;
    const std::string place = con.Platform.PrinterPlace();
    if (!place.empty()) con.SayNote("[The transcript goes to " + place + ".]");
}

void SayPrinterNotReady(Console& con) {
    con.OutLn(kPrinterNotReady);
    SayPrinterTrouble(con);
}

// The printer stopped taking bytes during play: the transcript ends, and the
// player is told once.
void PrinterFailed(Console& con) {
    con.Transcript = false;
    con.Paper = {};
    SayPrinterNotReady(con);
}

// Sends the bytes to the printer while it takes them.
void PrintBytes(Console& con, std::string_view bytes) {
    for (char c : bytes) {
        std::uint8_t status = con.Platform.PrintByte(static_cast<std::uint8_t>(c));
        if ((status & kPrinterSelectedBit) == 0) {
            PrinterFailed(con);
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

void PrintPaperLine(Console& con) {
    std::string_view row = con.Paper.Text;
    row = row.substr(0, row.find_last_not_of(' ') + 1);
    std::string text;
    for (char c : row) {
        if (c == kDelete)
            text += "\u2302";  // the PC's small house, as the screen shows it
        else
            AppendCp437AsUtf8(text, static_cast<unsigned char>(c));
    }
    text += '\n';
    con.Paper = {};
    PrintBytes(con, text);
}

void PaperCharacter(Console& con, char c) {
    if (con.Paper.WrapPending) PrintPaperLine(con);
    PaperLine& p = con.Paper;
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

void PrintReadable(Console& con, std::string_view shown) {
    for (char c : shown) {
        if (!con.Transcript) return;
        switch (c) {
            case '\n':
                PrintPaperLine(con);
                break;
            case '\r':
                con.Paper.Column = 0;
                con.Paper.WrapPending = false;
                break;
            case '\b':
                PaperBackspace(con.Paper);
                break;
            default:
                // Other control bytes never show on the screen.
                if (static_cast<unsigned char>(c) >= 32) PaperCharacter(con, c);
        }
    }
}

// What becomes of one piece of at most 128 characters: it is written to the
// screen (a line holding a single blank as its line end alone), then, with
// the transcript on, to the printer: as the screen shows it, or byte by byte
// as it is. A byte the printer refuses ends the transcript, and the player is
// told.
std::string_view ShownPiece(std::string_view piece) {
    return piece == kBlankLine ? std::string_view("\r\n") : piece;
}

void PrintPiece(Console& con, std::string_view piece) {
    const std::string_view shown = ShownPiece(piece);
    if (!con.Transcript) return;
    if (con.ReadableTranscript)
        PrintReadable(con, shown);
    else
        PrintBytes(con, piece);
}

void HandOver(Console& con, std::string_view piece) {
    con.Platform.Write(ShownPiece(piece));
    PrintPiece(con, piece);
}

// The RETURN pause of the line editor of today: Enter or Space goes on, and
// no other key is shown on the pause's line.
void WaitForEnterOrSpace(Platform& keyboard) {
    for (KeyPress k = keyboard.ReadKeyPress(); k.Extended || (k.Code != kKeyEnter && k.Code != ' ');
         k = keyboard.ReadKeyPress()) {
    }
    keyboard.Write("\r\n");
}

}  // namespace

void Console::PrintEcho(std::string_view piece) {
    PrintPiece(*this, piece);
}

void Console::Out(std::string_view text) {
    do {
        std::size_t n = std::min(text.size(), kOutputBufferSize);
        HandOver(*this, text.substr(0, n));
        text.remove_prefix(n);
    } while (!text.empty());
}

void Console::OutLn(std::string_view text) {
    // The text and its line end go out as one piece, as they would from one
    // string; a line of ordinary length is put together without allocating.
    std::array<char, 256> line;
    if (text.size() + 2 > line.size()) {
        Out(std::string(text) + "\r\n");
        return;
    }
    std::copy(text.begin(), text.end(), line.begin());
    line[text.size()] = '\r';
    line[text.size() + 1] = '\n';
    Out(std::string_view(line.data(), text.size() + 2));
}

void Console::OutBlankLine() {
    Out(kBlankLine);
}

bool Console::PrinterReady() {
    return Platform.PrinterStatus() == kPrinterReadyStatus;
}

std::string NoteLines(std::string_view text) {
    std::string out;
    std::string line;
    while (!text.empty()) {
        const std::size_t blank = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, blank);
        text.remove_prefix(std::min(blank + 1, text.size()));
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > kNoteWidth) {
            out += line + "\n";
            line.clear();
        }
        if (!line.empty() || !out.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) out += line + "\n";
    return out;
}

void Console::SayNote(std::string_view text) {
    const std::string lines = NoteLines(text);
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        OutLn(std::string_view(lines).substr(at, end - at));
        at = end + 1;
    }
    Platform.ShowNote(text);
}

namespace {

// The readable printer file starts each run's part with the date and time,
// for a player at a terminal (the plain stream's printer gets the game's
// text alone, so that a run can be repeated byte for byte).
void DateTranscript(Console& con) {
    if (!con.ReadableTranscript || !con.Notes || con.TranscriptDated) return;
    con.TranscriptDated = true;
    const std::string now = con.Platform.LocalTime();
    if (!now.empty()) PrintBytes(con, "--- " + now + " ---\n");
}

}  // namespace

void Console::StartTranscript() {
    if (PrinterReady()) {
        SayPrinterPlace(*this);  // on the screen only
        Transcript = true;
        DateTranscript(*this);
    } else
        SayPrinterNotReady(*this);
}

void Console::StopTranscript() {
    FinishTranscript();
    Transcript = false;
}

void Console::FinishTranscript() {
    if (Transcript && !Paper.Text.empty()) PrintPaperLine(*this);
}

namespace {

// A monochrome screen keeps its own colours whatever the settings say.
const ColourSettings& ShownColours(const Console& c) {
    return c.Platform.IsMonochrome() ? kMonochromeColours : c.Colours;
}

}  // namespace

void Console::UseStatusColours() {
    const ColourSettings& c = ShownColours(*this);
    Platform.SetColours(c.StatusTextColour, c.StatusBackgroundColour);
}

void Console::UseTextColours() {
    const ColourSettings& c = ShownColours(*this);
    Platform.SetColours(c.TextColour, c.BackgroundColour);
}

void Console::UseInputColours() {
    const ColourSettings& c = ShownColours(*this);
    Platform.SetColours(c.InputColour, c.BackgroundColour);
}

void Console::ClearScreen() {
    Platform.ClearWindow();
}

int Console::RowsShort() {
    return std::max(0, kScreenRows - Platform.ScreenRows());
}

void Console::PagingCheck() {
    if (LinesOutput >= 21 - RowsShort()) {
        LinesOutput = 0;
        PagePause();
    }
}

void Console::PagePause() {
    if (Paging) WaitForReturn();
}

void Console::CountLines(int lines) {
    LinesOutput = static_cast<std::int16_t>(LinesOutput + lines);
}

void Console::RestartLineCount(int lines) {
    LinesOutput = static_cast<std::int16_t>(lines);
}

void Console::WaitForReturn() {
    OutBlankLine();
    UseInputColours();
    Platform.SetCursorShape(CursorShape::Hidden);
    Out("                    -- Hit <RETURN> to continue --");
    if (LineEditing)
        WaitForEnterOrSpace(Platform);
    else
        Platform.ReadLine();
    UseTextColours();
    OutBlankLine();
}

}  // namespace yarne
