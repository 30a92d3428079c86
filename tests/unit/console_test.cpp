/*
 * Feeds scripted key bytes to a game's console and checks what comes out: the line handed back,
 * the text on the screen and the bytes in the printer file. A test builds a TestGame from its keys
 * and, where paper matters, the path of a PrinterFile, runs console functions on it, then compares
 * Output(), Contents() and the Console fields. Settings such as Notes and ReadableTranscript are
 * set before StartTranscript is called. Lines are read in two ways, by a plain reader and, with
 * Editing on, by a line editor that echoes differently.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "short_screen.h"
#include "test_game.h"

namespace yarne {
namespace {

using testing::TestGame;
using ShortTestGame = testing::BasicTestGame<testing::ShortScreen>;

// Number codes avoid a trap of string literals, where a hex escape swallows any hex digits that
// follow it. Keys({27, 59}) gives the two bytes ESC and ';'.
std::string Keys(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s.push_back(static_cast<char>(c));
    return s;
}

struct LineCase {
    const char* Name;
    std::string Keys;
    bool Shortcuts;
    // Changes the echo alone: the LowerEcho row shows "go north" yet still stores "GO NORTH".
    bool UpperEcho;
    std::string Line;
    // The stream of characters sent, not the final picture, so an erased character still appears,
    // followed by "\b \b".
    std::string Screen;
};

class ReadCommandLineTest : public ::testing::TestWithParam<LineCase> {};

// Editing is not asked for here, so the plain reader runs. The difference shows in "x-ray": this
// reader takes the minus as the command UP, while the editor keeps the word.
TEST_P(ReadCommandLineTest, StoresAndEchoes) {
    const LineCase& c = GetParam();
    TestGame t(c.Keys);
    t.g.Console.UpperCaseEcho = c.UpperEcho;
    EXPECT_EQ(t.g.Console.ReadCommandLine({c.Shortcuts, false}).Text.str(), c.Line);
    EXPECT_EQ(t.Output(), c.Screen);
}

// A special key arrives as ESC and a scan code. The code 72 is also the letter 'H', so kCursorUp
// and the "\x1bH" of the EscThenShiftH row are the same bytes and must both give NORTH.
const std::string kF1 = Keys({27, 59});
const std::string kF2 = Keys({27, 60});
const std::string kCursorUp = Keys({27, 72});

// Some keys finish the line by themselves: cursor up, plus and minus need no Enter, whereas F1 and
// F2 put in a verb and wait for the noun. This reader never wipes replaced text from the screen,
// so F2 after "get la" stores "DROP KEY" but shows "GET LADROP KEY". The stored line stops at 80
// characters while the echo goes on: 85 keys show 85 letters. Backspace on an empty line still
// sends "\b \b".
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadCommandLineTest,
    ::testing::Values(
        LineCase{"Typed", "get lamp\r", false, true, "GET LAMP", "GET LAMP\n"},
        LineCase{"LowerEcho", "go north\n", false, false, "GO NORTH", "go north\n"},
        LineCase{"CursorUpEntersNorth", kCursorUp, true, true, "NORTH", "NORTH\n"},
        LineCase{"EscThenShiftH", "\x1bH", true, true, "NORTH", "NORTH\n"},
        LineCase{"F1WaitsForTheNoun", kF1 + "lamp\r", true, true, "GET LAMP", "GET LAMP\n"},
        LineCase{"F2ReplacesTypedText", "get la" + kF2 + "key\r", true, true, "DROP KEY",
                 "GET LADROP KEY\n"},
        LineCase{"UnknownScanCodeEmptiesTheLine", "ab\x1bzc\r", true, true, "C", "ABC\n"},
        LineCase{"EscIsOrdinaryWithoutShortcuts", "\x1bHi\r", false, true, "\x1bHI", "HI\n"},
        LineCase{"MinusIsUp", "x-ray", false, true, "UP", "XUP\n"},
        LineCase{"PlusIsDown", "+", true, true, "DOWN", "DOWN\n"},
        LineCase{"BackspaceDeletes", "ab\bc\r", false, true, "AC", "AB\b \bC\n"},
        LineCase{"BackspaceOnEmptyLine", "\ba\r", false, true, "A", "\b \bA\n"},
        LineCase{"KeepsEightyCharacters", std::string(85, 'k') + "\r", false, true,
                 std::string(80, 'K'), std::string(85, 'K') + "\n"},
        LineCase{"CrLfIsOneEnter", "look\r\nx", false, true, "LOOK", "LOOK\n"},
        LineCase{"EmptyLine", "\r", true, true, "", "\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The only Enter in the script answers the pause below the chart, so LOOK comes back without a
// further key, and the "ab" typed before the question mark is dropped. The first 15 characters are
// "AB", the 12 of "EXPLAIN KEYS" and the line end.
TEST(ReadCommandLine, QuestionMarkShowsTheKeyChartAndGivesLook) {
    TestGame t("ab?\r");
    EXPECT_EQ(ReadCommandLine(t.g).str(), "LOOK");
    std::string out = t.Output();
    EXPECT_EQ(out.substr(0, 15), "ABEXPLAIN KEYS\n");
    EXPECT_NE(out.find("    ┌─────────┬─────────┐     ┌─────────┬"), std::string::npos);
    EXPECT_NE(out.find("-- Hit <RETURN> to continue --"), std::string::npos);
    EXPECT_EQ(t.g.Play.World.State.LastDescribedRoom, 0);
}

// One Enter is supplied and one prompt expected: on the normal screen the chart pauses at its end
// and nowhere before.
TEST(ExplainKeys, WritesTheChartExactly) {
    TestGame t("\r");
    t.g.Console.ExplainKeys();
    const std::string expected =
        "EXPLAIN KEYS\n"
        "\n"
        "\n"
        "You may use a single key to enter many of the most common commands:\n"
        "\n"
        "        FUNCTION KEYS                        CURSOR KEYS\n"
        "    ┌─────────┬─────────┐     ┌─────────┬─────────┬─────────┬─────────┐\n"
        "    │    F1   │   F2    │     │  Home   │    ^    │  Pg Up  │    -    │\n"
        "    │   GET   │  DROP   │     │NORTHWEST│  NORTH  │NORTHEAST│   UP    │\n"
        "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┤\n"
        "    │    F3   │   F4    │     │   <--   │         │   -->   │    +    │\n"
        "    │ EXAMINE │  READ   │     │   WEST  │         │   EAST  │  DOWN   │\n"
        "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┘\n"
        "    │   F5    │   F6    │     │   End   │    v    │  Pg Dn  │\n"
        "    │  OPEN   │  CLOSE  │     │SOUTHWEST│  SOUTH  │SOUTHEAST│\n"
        "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┘\n"
        "    │   F7    │   F8    │     │   Ins   │   Del   │\n"
        "    │INVENTORY│  LOOK   │     │  ENTER  │  EXIT   │\n"
        "    ├─────────┼─────────┤     └─────────┴─────────┘\n"
        "    │   F9    │   F10   │\n"
        "    │  SCORE  │  HELP   │\n"
        "    └─────────┴─────────┘\n"
        "\n"
        "\n"
        "                    -- Hit <RETURN> to continue --\n"
        "\n";
    EXPECT_EQ(t.Output(), expected);
}

// Two Enters are needed here, one for the pause before the chart and one for the pause after it.
TEST(ExplainKeys, OnAShortScreenTheChartComesWholeAfterAPause) {
    ShortTestGame t("\r\r");
    t.g.Console.ExplainKeys();
    const std::string pause = "\n                    -- Hit <RETURN> to continue --\n\n";
    const std::string out = t.Output();
    // The head runs on into the chart's first row, which pins the pause to the place just before
    // the chart instead of somewhere inside it.
    const std::string head =
        "EXPLAIN KEYS\n\n\nYou may use a single key to enter many of the most common "
        "commands:\n\n" +
        pause + "        FUNCTION KEYS                        CURSOR KEYS\n";
    EXPECT_EQ(out.substr(0, head.size()), head);
    const std::string tail = "    └─────────┴─────────┘\n\n" + pause;
    // The sizes are unsigned: with an output shorter than the tail, the subtraction below would
    // wrap round and substr would throw, so the test stops here first.
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    // The header, the chart and the pause line take 20 rows of the window's 23.
    const auto header = static_cast<std::ptrdiff_t>(out.find("        FUNCTION KEYS"));
    // The prompt occurs twice. Searching from the end finds the one below the chart; the first one
    // stands above the header and would turn the counted range backwards.
    const auto pauseLine = static_cast<std::ptrdiff_t>(out.rfind("-- Hit <RETURN>"));
    // There are 19 line ends between the header and the prompt, and the prompt's own row makes 20.
    EXPECT_EQ(std::count(out.begin() + header, out.begin() + pauseLine, '\n') + 1, 20);
}

// The typed line is echoed as it was typed, then thrown away. LinesOutput keeps its 17, so a
// caller that wants the count to start again must reset it, as PagingCheck does.
TEST(WaitForReturn, PromptsAndDiscardsTheTypedLine) {
    TestGame t("anything\rnext");
    t.g.Console.LinesOutput = 17;
    WaitForReturn(t.g);
    EXPECT_EQ(t.Output(), "\n                    -- Hit <RETURN> to continue --anything\n\n");
    EXPECT_EQ(t.g.Console.LinesOutput, 17);
}

TEST(AskYesNo, ReturnsTheFirstLetter) {
    // The answer is not checked against yes and no: "maybe" gives 'M' and an empty line gives
    // '\0', so a caller has to cope with other values than 'Y' and 'N'. The literals differ in
    // length, but std::pair deduces const char* for each, which gives the list a single element
    // type.
    for (auto [keys, expected] : {std::pair{"yes\r", 'Y'}, std::pair{"NO WAY\r", 'N'},
                                  std::pair{"\r", '\0'}, std::pair{"maybe\r", 'M'}}) {
        TestGame t(keys);
        EXPECT_EQ(AskYesNo(t.g), expected) << keys;
        EXPECT_EQ(t.Output().substr(0, 25), "Please answer Yes or No: ");
    }
}

// The keys run out before an Enter. The half-typed "ye" must not count as a yes; the end of input
// leaves through a ProgramExit exception with no message.
TEST(AskYesNo, EndOfInputEndsTheProgramWithStatusZero) {
    TestGame t("ye");
    try {
        AskYesNo(t.g);
        FAIL() << "expected the program to end";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.Status, 0);
        EXPECT_TRUE(e.Message.empty());
    }
}

// --- The output channel and the printer ---

class PrinterFile {
  public:
    // Removes what an earlier run may have left, so a test starts with no file. The path depends
    // on the seed and the test's name alone: two of these alive in one test would share a file,
    // and one can be made only while a test is running.
    PrinterFile()
        : path_(std::filesystem::temp_directory_path() /
                ("yarne-printer-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 TestName())) {
        std::filesystem::remove(path_);
    }
    // Tests declare the PrinterFile before the TestGame, so the game is destroyed first and the
    // file is removed after it. Removing a file that was never created is no error.
    ~PrinterFile() { std::filesystem::remove(path_); }
    std::string Path() const { return path_.string(); }
    // Reads the file afresh at each call, often while the game is still alive, so it sees only
    // what has already been written out. Binary mode keeps "\r\n" distinct from "\n". A file that
    // does not exist reads as an empty string.
    std::string Contents() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    // The test's name as a file name (a parameterised test's has a slash).
    static std::string TestName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }
    std::filesystem::path path_;
};

// OutBlankLine sends a blank and a line end. The screen drops the blank and the raw printer keeps
// it. The blank before "Hello" is not followed by a line end, so it shows in both places.
TEST(Out, BlankLineIsALineEndOnScreenButABlankOnPaper) {
    PrinterFile paper;
    TestGame t("", paper.Path());
    t.g.Console.ReadableTranscript = false;
    StartTranscript(t.g);
    ASSERT_TRUE(t.g.Console.Transcript);
    OutBlankLine(t.g);
    Out(t.g, " ");
    OutLn(t.g, "Hello");
    EXPECT_EQ(t.Output(), "\n Hello\n");
    EXPECT_EQ(paper.Contents(), " \r\n Hello\r\n");
}

TEST(Out, LongWritesAreHandedOverInPiecesOf128) {
    // The last piece of this write is exactly a blank and a line end, so the
    // screen shows a line end there and the printer still gets the blank.
    PrinterFile paper;
    TestGame t("", paper.Path());
    t.g.Console.ReadableTranscript = false;
    // Setting the flag is enough to send output to the printer; StartTranscript is not needed for
    // that.
    t.g.Console.Transcript = true;
    std::string text(128, 'x');
    // With the line end this makes 131 bytes, handed over as 128 and 3.
    OutLn(t.g, text + " ");
    EXPECT_EQ(t.Output(), text + "\n");
    EXPECT_EQ(paper.Contents(), text + " \r\n");
}

TEST(Out, NothingReachesThePrinterWithTheTranscriptOff) {
    PrinterFile paper;
    TestGame t("", paper.Path());
    OutLn(t.g, "Not printed");
    // Stopping a transcript that was never started prints nothing and leaves the paper empty.
    StopTranscript(t.g);
    EXPECT_EQ(t.Output(), "Not printed\n");
    EXPECT_EQ(paper.Contents(), "");
}

TEST(Out, CodePage437IsShownAsUnicode) {
    TestGame t;
    Out(t.g, std::string("\xDA\xC4\xBF \x81"));
    EXPECT_EQ(t.Output(), "┌─┐ ü");
}

// Once SCRIPT starts, one note names the printer file, on the screen alone;
// without the notes nothing is added.
TEST(Transcript, AStartedTranscriptNamesItsFileInANote) {
    for (const bool notes : {true, false}) {
        PrinterFile paper;
        TestGame t("", paper.Path());
        t.g.Console.Notes = notes;
        StartTranscript(t.g);
        OutLn(t.g, "Printed");
        StopTranscript(t.g);
        // A note longer than the screen's line goes on, indented, on the next.
        std::string shown = t.Output();
        // Undoes the wrapping, since the length of the temporary path decides whether the note is
        // broken. A break before the path, "to\n /tmp", becomes "to /tmp" again. Each pass removes
        // one line end, so the loop finishes.
        for (std::size_t at; (at = shown.find("\n /")) != std::string::npos;)
            shown.replace(at, 2, " ");
        EXPECT_EQ(shown,
                  (notes ? "[The transcript goes to " + paper.Path() + ".]\n" : "") + "Printed\n");
        EXPECT_EQ(paper.Contents().find("transcript goes"), std::string::npos);
    }
}

// For a player at a terminal the readable printer file gets one line with
// the date and time at the first SCRIPT of a run, and only then; the plain
// stream's and the raw printer's get the game's text alone.
TEST(Transcript, AReadableTranscriptIsDatedOnceARunForAPlayer) {
    // The date needs both settings: a player's notes and the readable form. Each of the other two
    // rows switches one of them off.
    const struct {
        bool Notes;
        bool Readable;
        bool Dated;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Notes) + std::to_string(c.Readable));
        PrinterFile paper;
        TestGame t("", paper.Path());
        t.g.Console.Notes = c.Notes;
        t.g.Console.ReadableTranscript = c.Readable;
        // Two rounds of start and stop in the same game: the second goes on in the same file and
        // must not add another date.
        for (const char* text : {"First", "Second"}) {
            StartTranscript(t.g);
            OutLn(t.g, text);
            StopTranscript(t.g);
        }
        const std::string printed = paper.Contents();
        const std::size_t first = printed.find("First");
        // Without "First" the position would be npos, and the whole file would pass for the text
        // before it.
        ASSERT_NE(first, std::string::npos) << printed;
        const std::string before = printed.substr(0, first);
        if (!c.Dated) {
            EXPECT_EQ(before, "");
            continue;
        }
        // Only the form of the dated line is checked, dashes at both ends and a comma between date
        // and time, because the clock's value changes from run to run.
        ASSERT_TRUE(before.starts_with("--- ") && before.ends_with(" ---\n")) << printed;
        EXPECT_NE(before.find(", "), std::string::npos) << "no time in " << before;
        EXPECT_EQ(printed.find("---", first), std::string::npos) << "dated twice: " << printed;
    }
}

// The folder does not exist, so the file cannot be opened. The printer is tried twice here, yet
// the message appears once.
TEST(Transcript, PrinterThatIsNotReadyIsReported) {
    TestGame t("", "/nonexistent-dir/yarne.prn");
    EXPECT_FALSE(PrinterReady(t.g));
    StartTranscript(t.g);
    EXPECT_FALSE(t.g.Console.Transcript);
    EXPECT_EQ(t.Output(), " *** Printer is not ready to Print ***\n");
}

// On Linux /dev/full can be opened but refuses every write. The transcript therefore starts, and
// fails at the first line. That line still reaches the screen, and the transcript is switched off,
// so "Second" brings no further message.
TEST(Transcript, PrinterThatStopsTakingBytesEndsTheTranscriptOnce) {
    TestGame t("", "/dev/full");
    StartTranscript(t.g);
    ASSERT_TRUE(t.g.Console.Transcript);
    OutLn(t.g, "First");
    OutLn(t.g, "Second");
    EXPECT_FALSE(t.g.Console.Transcript);
    EXPECT_EQ(t.Output(), "First\n *** Printer is not ready to Print ***\nSecond\n");
}

// With notes on (a player at a terminal), the printer's own message is
// followed by what the printer knows of the cause, in lines of at most 79
// characters broken at blanks (a name longer than a line stands alone on its
// line, whole).
TEST(Transcript, ThePrintersTroubleFollowsItsMessageInANote) {
    // Blanks inside the path are places to break as well, so it is split after "several". The
    // piece from "words/" to ".prn" has 79 characters and its indent makes 80, one over the limit,
    // but it is still not cut.
    const std::string folder = "/nonexistent folder with a rather long name/of several words";
    TestGame t(
        "", folder + "/and-a-file-name-that-is-longer-than-any-line-of-the-screen-could-hold.prn");
    t.g.Console.Notes = true;
    StartTranscript(t.g);
    EXPECT_FALSE(t.g.Console.Transcript);
    EXPECT_EQ(t.Output(),
              " *** Printer is not ready to Print ***\n"
              "[/nonexistent folder with a rather long name/of several\n"
              " words/and-a-file-name-that-is-longer-than-any-line-of-the-screen-could-hold.prn\n"
              " could not be opened: No such file or directory.]\n");
}

TEST(Transcript, APrinterThatStopsDuringPlaySaysWhyOnce) {
    TestGame t("", "/dev/full");
    t.g.Console.Notes = true;
    // Otherwise the dated line would be the first thing the device refused, and the message would
    // come before "First".
    t.g.Console.TranscriptDated = true;  // the run's dated line already printed
    StartTranscript(t.g);
    OutLn(t.g, "First");
    OutLn(t.g, "Second");
    EXPECT_EQ(t.Output(),
              "[The transcript goes to /dev/full.]\n"
              "First\n *** Printer is not ready to Print ***\n"
              "[/dev/full could not be written: No space left on device.]\nSecond\n");
}

// --- The readable transcript ---

struct PaperCase {
    const char* Name;
    std::vector<std::string> Pieces;  // each written as one statement
    std::string Paper;
};

class ReadableTranscript : public ::testing::TestWithParam<PaperCase> {};

// The pieces go out in separate calls, so the line being built has to survive from one Out to the
// next, and a later piece can still erase what an earlier one wrote.
TEST_P(ReadableTranscript, PrintsEachLineAsItStandsOnTheScreen) {
    const PaperCase& c = GetParam();
    PrinterFile paper;
    TestGame t("", paper.Path());
    StartTranscript(t.g);
    for (const std::string& piece : c.Pieces) Out(t.g, piece);
    EXPECT_EQ(paper.Contents(), c.Paper);
}

const std::string kEighty(80, 'a');

// A line reaches the paper when it ends, with erasures applied and trailing blanks removed; "What
// Now? " without a line end prints nothing yet. A lone carriage return followed by a blank does
// not wipe the line. The 80th column does not wrap at once: 80 characters make one line, a
// backspace there leaves 79, and only the 81st character starts a new line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadableTranscript,
    ::testing::Values(
        PaperCase{"OneLineEnd", {"Hello\r\n"}, "Hello\n"},
        PaperCase{"BlankLineIsEmpty", {" \r\n"}, "\n"},
        PaperCase{
            "TrailingBlanksGo", {"Obvious directions: north  \r\n"}, "Obvious directions: north\n"},
        PaperCase{"EchoedEnterLeavesTheLine", {"What Now? N", "\r", " \r\n"}, "What Now? N\n"},
        PaperCase{"ErasedCharactersGo", {"ab", "\b \b", "\b \b", "c\r\n"}, "c\n"},
        PaperCase{"UnfinishedLineWaits", {"What Now? "}, ""},
        PaperCase{"EightyColumnsAreOneLine", {kEighty + "\r\n"}, kEighty + "\n"},
        PaperCase{"LongerLinesWrapAsOnTheScreen", {kEighty + "bcd\r\n"}, kEighty + "\nbcd\n"},
        PaperCase{"BackspaceAfterTheLastColumnErasesIt",
                  {kEighty, "\b \b", "\r\n"},
                  std::string(79, 'a') + "\n"},
        PaperCase{"PcCharactersAsUtf8", {"\xDA\xC4\xBF \x81\x7F\r\n"}, "┌─┐ ü⌂\n"},
        PaperCase{"ControlBytesDoNotShow", {"a\x07\tb\r\n"}, "ab\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ReadableTranscript, IsOffWhenThePrintersBytesAreAskedForAndWhenStrict) {
    struct Case {
        bool PrinterRaw;
        bool Strict;
        bool Readable;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, false},
                         Case{false, true, false}, Case{true, true, false}}) {
        RunOptions options;
        options.PrinterRaw = c.PrinterRaw;
        options.Strict = c.Strict;
        TestGame t;
        // The options are given when a Game is built, so a second one is made on the TestGame's
        // input, output and disk. The readable form stays on only if neither option is set.
        const Game g(t.io, t.disk, options);
        EXPECT_EQ(g.Console.ReadableTranscript, c.Readable) << c.PrinterRaw << c.Strict;
    }
}

TEST(ReadableTranscript, TypedLineWithATypoIsPrintedAsEntered) {
    PrinterFile paper;
    TestGame t("lx\book\r", paper.Path());
    StartTranscript(t.g);
    Out(t.g, "What Now? ");
    EXPECT_EQ(ReadCommandLine(t.g).str(), "LOOK");
    EXPECT_EQ(paper.Contents(), "What Now? LOOK\n");
}

// Stopping prints the waiting line without its trailing blank and adds a line end. Starting again
// appends to the file. The second FinishTranscript finds nothing waiting and adds nothing.
TEST(ReadableTranscript, UnfinishedLineIsPrintedWhenTheTranscriptStopsOrTheGameEnds) {
    PrinterFile paper;
    TestGame t("", paper.Path());
    StartTranscript(t.g);
    Out(t.g, "What Now? ");
    StopTranscript(t.g);
    EXPECT_EQ(paper.Contents(), "What Now?\n");
    StartTranscript(t.g);
    Out(t.g, "Bye");
    FinishTranscript(t.g);
    FinishTranscript(t.g);
    EXPECT_EQ(paper.Contents(), "What Now?\nBye\n");
}

// Tests both sides of the limit: 20 lines pass in silence, 21 bring the prompt and set the count
// back to 0. The single Enter is left for the second check.
TEST(Paging, WaitsAtTwentyOneLines) {
    TestGame t("\r");
    t.g.Console.LinesOutput = 20;
    PagingCheck(t.g);
    EXPECT_EQ(t.Output(), "");
    t.g.Console.LinesOutput = 21;
    PagingCheck(t.g);
    EXPECT_EQ(t.g.Console.LinesOutput, 0);
    EXPECT_EQ(t.Output(), "\n                    -- Hit <RETURN> to continue --\n\n");
}

// The limit is one line lower than on the normal screen: 19 pass and 20 wait.
TEST(Paging, WaitsAtTwentyLinesOnAShortScreen) {
    ShortTestGame t("\r");
    t.g.Console.LinesOutput = 19;
    PagingCheck(t.g);
    EXPECT_EQ(t.Output(), "");
    t.g.Console.LinesOutput = 20;
    PagingCheck(t.g);
    EXPECT_EQ(t.g.Console.LinesOutput, 0);
    EXPECT_EQ(t.Output(), "\n                    -- Hit <RETURN> to continue --\n\n");
}

}  // namespace
}  // namespace yarne

namespace yarne {
namespace {

// --- The line editor of today, as the console reads a line with it ---

struct EditedReadCase {
    const char* Name;
    std::string Keys;
    bool Shortcuts;
    std::string Line;
    std::string Screen;
};

class EditedReadTest : public ::testing::TestWithParam<EditedReadCase> {};

TEST_P(EditedReadTest, StoresAndEchoes) {
    const EditedReadCase& c = GetParam();
    TestGame t(c.Keys);
    // Filled by hand, because a single read has no earlier lines; the UpAfterTextRecalls row needs
    // "GET LAMP" to be here.
    t.g.Console.History = {"GET LAMP", "LOOK"};
    const TypedLine typed =
        t.g.Console.ReadCommandLine({.Shortcuts = c.Shortcuts, .Undo = true, .Editing = true});
    EXPECT_EQ(typed.Text.str(), c.Line);
    EXPECT_EQ(t.Output(), c.Screen);
}

const std::string kLeft = Keys({27, 75});
const std::string kHome = Keys({27, 71});
const std::string kUp = Keys({27, 72});
const std::string kF2Key = Keys({27, 60});

// The editor redraws from the cursor on. In LeftMendsATypo the left key sends "\b", the M is
// written with the P behind it, "\b" steps back, and Enter writes the P again to reach the end of
// the line. F2 after "get la" backs up 6 columns, writes "DROP " and one more blank over the
// leftover A, then steps back once. Unlike the plain reader, it echoes no key beyond the 80th and
// leaves an empty line alone on backspace.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditedReadTest,
    ::testing::Values(
        EditedReadCase{"Typed", "get lamp\r", true, "GET LAMP", "GET LAMP\n"},
        EditedReadCase{"LeftMendsATypo", "get lap" + kLeft + "m\r", true, "GET LAMP",
                       "GET LAP\bMP\bP\n"},
        EditedReadCase{"HomeThenType", "lamp" + kHome + "get \r", true, "GET LAMP",
                       "LAMP\b\b\b\bGLAMP\b\b\b\bELAMP\b\b\b\bTLAMP\b\b\b\b LAMP\b\b\b\bLAMP\n"},
        EditedReadCase{"CursorUpOnEmptyLineIsNorth", kUp, true, "NORTH", "NORTH\n"},
        EditedReadCase{"UpAfterTextRecalls", "g" + kUp + "\r", true, "GET LAMP", "GET LAMP\n"},
        EditedReadCase{"FunctionKeyReplacesTheLine", "get la" + kF2Key + "key\r", true, "DROP KEY",
                       "GET LA\b\b\b\b\b\bDROP  \bKEY\n"},
        EditedReadCase{"MinusInAWord", "x-ray\r", true, "X-RAY", "X-RAY\n"},
        EditedReadCase{"MinusOnEmptyLineIsUp", "-", false, "UP", "UP\n"},
        EditedReadCase{"CtrlUErasesTypedText", "sou\x15n\r", true, "N", "SOU\b\b\b   \b\b\bN\n"},
        EditedReadCase{"CtrlUOnEmptyLineUndoes", "\x15", true, "/UNDO", "/UNDO\n"},
        EditedReadCase{"BackspaceOnEmptyLineLeavesThePrompt", "\ba\r", true, "A", "A\n"},
        EditedReadCase{"EightyCharactersAndNoMore", std::string(85, 'k') + "\r", true,
                       std::string(80, 'K'), std::string(80, 'K') + "\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The two reads differ in Shortcuts alone, and only the one that has it adds to the history.
TEST(EditedRead, EnteredLinesAtThePromptAreKeptForRecall) {
    TestGame t("look\rx\r");
    t.g.Console.ReadCommandLine({.Shortcuts = true, .Editing = true});
    t.g.Console.ReadCommandLine({.Editing = true});  // an answer is not kept
    EXPECT_EQ(t.g.Console.History, (std::deque<std::string>{"LOOK"}));
}

// The printer gets the line as it was entered, in one piece, not the keys
// that edited it.
TEST(EditedRead, TheRawPrinterGetsTheLineAsEntered) {
    PrinterFile paper;
    TestGame t("get lap" + kLeft + "m\r", paper.Path());
    t.g.Console.ReadableTranscript = false;
    StartTranscript(t.g);
    Out(t.g, "What Now? ");
    t.g.Console.ReadCommandLine({.Shortcuts = true, .Editing = true});
    // Neither the mistyped order nor the left key is on the paper. After the line come the
    // carriage return of Enter, then a blank and a line end, which the raw form keeps.
    EXPECT_EQ(paper.Contents(), "What Now? GET LAMP\r \r\n");
}

TEST(EditedRead, TheReadablePrinterGetsTheLineAsEntered) {
    PrinterFile paper;
    TestGame t("get la" + kF2Key + "key\r", paper.Path());
    StartTranscript(t.g);
    Out(t.g, "What Now? ");
    t.g.Console.ReadCommandLine({.Shortcuts = true, .Editing = true});
    FinishTranscript(t.g);
    EXPECT_EQ(paper.Contents(), "What Now? DROP KEY\n");
}

// The RETURN pause shows none of the keys typed at it; Enter or Space goes on.
TEST(EditedRead, TheReturnPauseEchoesNoKey) {
    for (const std::string& keys :
         {std::string("x\r"), std::string("ab "), std::string("\x1b[A\r")}) {
        // The 'z' marks the spot where reading must stop. If it is the next key afterwards, the
        // pause took everything up to Enter or Space and nothing more, the escape sequence
        // included.
        TestGame t(keys + "z");
        t.g.Console.LineEditing = true;
        t.g.Console.WaitForReturn();
        EXPECT_EQ(t.Output(), "\n                    -- Hit <RETURN> to continue --\n\n") << keys;
        EXPECT_EQ(t.g.Console.Platform.ReadKey(), 'z') << keys;
    }
}

}  // namespace
}  // namespace yarne
