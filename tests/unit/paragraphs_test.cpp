// The game's text joined into paragraphs and broken again at a window's
// width: the rule that joins lines (from the case file the page's test
// reads too), breaking at word boundaries, lines that stand alone (blanks
// first, centred), the player's typing, the screen cleared.
#include "platform/paragraphs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace yarne {
namespace {

// One line of the case file: the text of the line that ended, whether the game said it or the
// player typed it, the first character of the next line, whether that one is typed, and whether
// the two are expected to join.
struct RuleCase {
    std::string Before;
    bool BeforeSaid = false;
    unsigned char First = 0;
    bool Typed = false;
    bool Flows = false;
};

// "\xNN" as the PC character it names.
std::string Unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Both digits must be there, or the backslash is copied as it stands. For "\xC4" at i = 0
        // the digits are at 2 and 3; adding 3 here and 1 in the loop goes on at 4.
        if (field.compare(i, 2, "\\x") == 0 && i + 4 <= field.size()) {
            out += static_cast<char>(std::stoi(field.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Splits at the bars first and decodes each field afterwards, so a bar inside a field can be
// written as "\x7C". Empty fields are kept: "a||b" gives "a", "" and "b".
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', start)) {
        fields.push_back(Unescaped(line.substr(start, bar - start)));
        start = bar + 1;
    }
    fields.push_back(Unescaped(line.substr(start)));
    return fields;
}

std::vector<RuleCase> ReadRuleCases() {
    // The path is a macro that must be defined when this is compiled. A file that does not open
    // gives no lines and so no cases, which the test then reports as a failure.
    std::ifstream in(YARNE_PARAGRAPH_CASES);
    std::vector<RuleCase> cases;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = Fields(line);
        // The third field has to be exactly one character after decoding, because its first byte
        // is read below. A bad line fails the test but the rest are still read.
        if (f.size() != 5 || f[2].size() != 1) {
            ADD_FAILURE() << "a case line not of five fields: " << line;
            continue;
        }
        // The cast keeps codes above 127 positive, so 0xC4 arrives as 196. A word other than
        // "said", "typed" or "flows" in its field simply reads as false.
        cases.push_back({f[0], f[1] == "said", static_cast<unsigned char>(f[2][0]), f[3] == "typed",
                         f[4] == "flows"});
    }
    return cases;
}

TEST(ParagraphRule, EveryCaseOfTheSharedTable) {
    const std::vector<RuleCase> cases = ReadRuleCases();
    ASSERT_FALSE(cases.empty());
    for (const RuleCase& c : cases) {
        // The rule sees only a length and this flag, not the text. A line with a box glyph
        // anywhere in it must therefore be passed as not said, or a long frame line would join the
        // text below it.
        bool said = c.BeforeSaid;
        for (char ch : c.Before)
            if (IsBoxGlyph(static_cast<unsigned char>(ch))) said = false;
        const EndedLine before{static_cast<int>(c.Before.size()), said};
        EXPECT_EQ(FlowsOn(before, c.First, c.Typed), c.Flows)
            << "after \"" << c.Before << "\" (" << (c.BeforeSaid ? "said" : "typed")
            << "), starting with " << static_cast<int>(c.First);
    }
}

TEST(ParagraphRule, BoxGlyphsAreTheLinesShadesAndBlocks) {
    // An int counter, since an unsigned char would wrap from 255 to 0 and never reach 256.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(IsBoxGlyph(static_cast<unsigned char>(c)), c >= 0xB0 && c <= 0xDF) << c;
}

// The game's text in pieces, as it writes it, flowed at a width; typed
// pieces are marked with a leading '\x01', and each is typed after a wait
// for its key, as the front end settles the text before it waits.
std::string Flowed(int width, const std::vector<std::string>& pieces) {
    // One state for all pieces: a word, a blank or a line end may be cut between two of them and
    // has to be carried over.
    FlowState flow;
    flow.Width = width;
    std::string out;
    for (const std::string& piece : pieces) {
        const bool typed = !piece.empty() && piece[0] == '\x01';
        if (typed) out += FlowSettle(flow);
        out += FlowText(flow, typed ? std::string_view(piece).substr(1) : std::string_view(piece),
                        typed);
    }
    // Brings out what is still held back, such as a last word or line end.
    out += FlowSettle(flow);
    return out;
}

// Name becomes part of the test's name, so it must be unique and made of letters and digits only.
struct FlowCase {
    const char* Name;
    int Width;
    std::vector<std::string> Pieces;
    std::string Shown;
};

// This line and the next are 67 characters each, long enough to join what follows at the widths
// used here; the 46 characters of "(Try LOOK, ...)" are not.
const std::string kLong1 =
    "You are in the gatehouse of Harrowmere keep. Wind howls through the\r\n";
const std::string kLong2 =
    "open arch to the north. A peg by the door has served generations of\r\n";

class FlowTextTest : public testing::TestWithParam<FlowCase> {};

TEST_P(FlowTextTest, ShowsTheTextAtTheWidth) {
    const FlowCase& c = GetParam();
    EXPECT_EQ(Flowed(c.Width, c.Pieces), c.Shown);
}

// At width 132 the first line fills up exactly: 67 characters, a joining blank and 64 more up to
// "generations". The title has 33 blanks before and 34 after its 13 characters, so it counts as
// centred and gets (40 - 13) / 2 = 13 blanks at width 40. The prompt of 30 characters after 20
// blanks would need 50, so it moves left to 40 - 30 = 10. A line whose text alone is too wide
// loses its indent and is broken like any other.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowTextTest,
    testing::Values(
        FlowCase{
            "JoinedAndBrokenNarrower",
            40,
            {kLong1, kLong2, "lamplighters.\r\n"},
            "You are in the gatehouse of Harrowmere\r\nkeep. Wind howls through the open arch\r\n"
            "to the north. A peg by the door has\r\nserved generations of lamplighters.\r\n"},
        FlowCase{
            "JoinedWider",
            132,
            {kLong1, kLong2, "lamplighters.\r\n"},
            "You are in the gatehouse of Harrowmere keep. Wind howls through the open arch to the "
            "north. A peg by the door has served generations\r\nof lamplighters.\r\n"},
        FlowCase{
            "InPiecesAsWritten",
            40,
            {"You are in the gatehouse of Harrowmere ", "keep. Wind howls through the\r", "\n",
             "open arch."},
            "You are in the gatehouse of Harrowmere\r\nkeep. Wind howls through the open arch."},
        FlowCase{"AShortLineEndsItsParagraph",
                 80,
                 {"(Try LOOK, INVENTORY or HELP if you are lost.)\r\n", kLong1},
                 "(Try LOOK, INVENTORY or HELP if you are lost.)\r\nYou are in the gatehouse of "
                 "Harrowmere keep. Wind howls through the\r\n"},
        FlowCase{"AnEmptyLineEndsItsParagraph",
                 80,
                 {kLong1, "\r\n", "open arch.\r\n"},
                 "You are in the gatehouse of Harrowmere keep. Wind howls through the\r\n\r\nopen "
                 "arch.\r\n"},
        FlowCase{"AnIndentedLineStandsAlone",
                 80,
                 {kLong1, "  A brass lamp \r\n"},
                 "You are in the gatehouse of Harrowmere keep. Wind howls through the\r\n  A brass "
                 "lamp\r\n"},
        FlowCase{"ACentredLineIsCentredAtTheWidth",
                 40,
                 {std::string(33, ' ') + "L A N T E R N" + std::string(34, ' ') + "\r\n"},
                 std::string(13, ' ') + "L A N T E R N\r\n"},
        FlowCase{"AnIndentedLineMovesLeftToFit",
                 40,
                 {std::string(20, ' ') + "-- Hit <RETURN> to continue --"},
                 std::string(10, ' ') + "-- Hit <RETURN> to continue --"},
        FlowCase{"AnIndentedLineTooWideIsBroken",
                 20,
                 {"   Tessmark is a trademark of Brenvale.\r\n"},
                 "Tessmark is a\r\ntrademark of\r\nBrenvale.\r\n"},
        FlowCase{
            "AWordWiderThanTheWindowIsCut", 8, {"abcdefghijkl mn\r\n"}, "abcdefgh\r\nijkl mn\r\n"},
        FlowCase{"TheTypedLineEndsItsParagraph",
                 80,
                 {"What Now? ",
                  "\x01"
                  "LOOK AT THE VERY LONG NAME OF THE LANTERN ON THE PEG",
                  "\x01\r\n", "Nothing special.\r\n"},
                 "What Now? LOOK AT THE VERY LONG NAME OF THE LANTERN ON THE PEG\r\nNothing "
                 "special.\r\n"},
        FlowCase{
            "TypedTextNeverJoins",
            80,
            {kLong1,
             "\x01"
             "north\r\n"},
            "You are in the gatehouse of Harrowmere keep. Wind howls through the\r\nnorth\r\n"},
        FlowCase{"BackspaceTakesTheTypedCharacterOff",
                 80,
                 {"What Now? ",
                  "\x01"
                  "N",
                  "\x01\b \b"},
                 "What Now? N\b \b"},
        FlowCase{"ABoxLineNeverJoins",
                 80,
                 {std::string(60, '\xC4') + "\r\n", "Below the line.\r\n"},
                 std::string(60, '\xC4') + "\r\nBelow the line.\r\n"}),
    [](const testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.Name); });

// Whether the line end turns into a blank is known only from the next line, so it is held. "open"
// is held as well, because more letters could follow and the whole word might then not fit.
// Settling gives both out, as a blank and the word.
TEST(FlowText, TheLineEndWaitsForTheNextLine) {
    FlowState flow;
    flow.Width = 80;
    EXPECT_EQ(FlowText(flow, kLong1, false),
              "You are in the gatehouse of Harrowmere keep. Wind howls through the");
    EXPECT_EQ(FlowText(flow, "open", false), "");
    EXPECT_EQ(FlowSettle(flow), " open");
}

// A blank at the end may yet turn out to stand before a line break, where it is dropped, so it is
// held until the text settles. The column then counts it: 9 characters of "What Now?" and 1 blank
// make 10.
TEST(FlowText, ThePromptKeepsItsBlankBeforeAWait) {
    FlowState flow;
    EXPECT_EQ(FlowText(flow, "\r\nWhat Now? ", false), "\r\nWhat Now?");
    EXPECT_EQ(FlowSettle(flow), " ");
    EXPECT_EQ(flow.Column, 10);
}

// The first line is long enough to join, so without FlowCleared "open arch." would follow it after
// a blank. What had been held before the clearing must not decide how the new screen starts.
TEST(FlowText, NoParagraphGoesOnAcrossAClearedScreen) {
    FlowState flow;
    std::string out = FlowText(flow, kLong1, false);
    out += FlowCleared(flow);
    out += FlowText(flow, "open arch.\r\n", false);
    out += FlowSettle(flow);
    EXPECT_EQ(
        out,
        "You are in the gatehouse of Harrowmere keep. Wind howls through the\r\nopen arch.\r\n");
}

// The width is changed by writing the field between two calls. At 20, "Now the window is" takes 17
// and " narrow" would make 24, so the break comes before "narrow"; the text already given out is
// not broken again.
TEST(FlowText, ANewWidthTakesEffectWithTheNextLine) {
    FlowState flow;
    flow.Width = 80;
    std::string out = FlowText(flow, "A short line.\r\n", false);
    flow.Width = 20;
    out += FlowText(flow, "Now the window is narrow indeed.\r\n", false);
    out += FlowSettle(flow);
    EXPECT_EQ(out, "A short line.\r\nNow the window is\r\nnarrow indeed.\r\n");
}

}  // namespace
}  // namespace yarne
