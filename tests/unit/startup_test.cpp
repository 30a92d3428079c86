/*
 * Drives the start-up steps one at a time on games with scripted key presses, and compares the
 * text shown or the settings left behind. The steps look for files in the current directory, so
 * tests that need files run inside their own temporary directory and write small ones there first.
 * The paging tests repeat a step on a screen with fewer rows to show that the pauses follow its
 * height. The colour and verb tests touch no files.
 */
#include "startup/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/colours.h"
#include "short_screen.h"
#include "test_game.h"

namespace yarne {
namespace {

using testing::TestGame;
namespace fs = std::filesystem;

// Runs a test inside a fresh temporary directory.
class InTempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        // For a parameterised test the name holds a slash, as in ShowsUsageOrFindsTheGame/Help, so
        // this path can be two levels deep; create_directories makes both.
        dir_ = fs::temp_directory_path() /
               ("yarne-startup-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, so that no test finds a file it
        // did not write.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        // Leave the directory before deleting it: some systems refuse to remove the current one,
        // and the next test needs a valid place to start from.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }

  public:
    // Writes in binary so that the line ends in the text reach the file as given. Public, because
    // the TallTitle template calls it from outside the fixture.
    static void Touch(const std::string& name, const std::string& text = "") {
        std::ofstream(name, std::ios::binary) << text;
    }

  private:
    fs::path old_;
    fs::path dir_;
};

const std::string kUsage =
    "\n"
    "Command format: YARNE filename\n"
    " (where \"filename\" is 1..8 characters; do not specify any file extension.)\n"
    "\n";
// Outside --strict the usage text says what else is taken.
const std::string kUsageWithPaths =
    "\n"
    "Command format: YARNE filename\n"
    " (where \"filename\" is 1..8 characters; do not specify any file extension.)\n"
    " (A folder before the name, and an extension such as .DAT, are accepted too.)\n"
    "\n";
const std::string kMissing =
    "\n"
    "Final version data file not present on default drive.\n"
    "You need to compile your adventure, before playing it.\n"
    "(i.e., First \"GRELT MIRELOCK\")\n"
    "YARNE program terminated.\n";

struct ArgsCase {
    const char* Name;
    std::vector<std::string> Params;
    std::string Output;  // as --strict shows it; empty: start-up goes on
    // The echo setting expected after the call, also when it ended with the usage text: an L
    // switch clears it, with or without the slash.
    bool UpperEcho;
    std::string BaseName;
    int Status = 0;  // outside --strict; with it, every end is 0
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from InTempDir.
class CommandLine : public InTempDir, public ::testing::WithParamInterface<ArgsCase> {};

// MYGAME gets all its files and OLDGAME only the .DAT, in mixed letter case because names are
// found whatever their case. Each case runs on a new game with and without --strict. An expected
// output means that ReadCommandLineArgs must end with ProgramExit, so BaseName is compared only
// when it returned.
TEST_P(CommandLine, ShowsUsageOrFindsTheGame) {
    const ArgsCase& c = GetParam();
    Touch("MYGAME.DAT");
    Touch("mygame.d$$");
    Touch("MyGame.Da1");
    Touch("MYGAME.DA2");
    Touch("OLDGAME.DAT");
    for (const bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "--strict" : "not strict");
        TestGame t;
        t.g.Options.Strict = strict;
        bool ended = false;
        try {
            ReadCommandLineArgs(t.g, c.Params);
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.Status, strict ? 0 : c.Status);
            ended = true;
        }
        const std::string shown = !strict && c.Output == kUsage ? kUsageWithPaths : c.Output;
        EXPECT_EQ(t.Output(), shown);
        EXPECT_EQ(ended, !c.Output.empty());
        EXPECT_EQ(t.g.Console.UpperCaseEcho, c.UpperEcho);
        if (!ended) {
            EXPECT_EQ(t.g.Story.Files.BaseName, c.BaseName);
        }
    }
}

// HELP alone is a question and ends with 0, but with a second parameter it is wrong use and ends
// with 2. A single /L is taken as a name, so it ends with 1 as a missing game. Spaces around a
// name are trimmed and the name is put in capitals.
INSTANTIATE_TEST_SUITE_P(
    Params, CommandLine,
    ::testing::Values(
        ArgsCase{"NoParameters", {}, kUsage, true, "", 2},
        ArgsCase{"QuestionMark", {"?"}, kUsage, true, "", 0},
        ArgsCase{"Help", {"help"}, kUsage, true, "", 0},
        ArgsCase{"HelpAndMore", {"HELP", "MYGAME"}, kUsage, true, "", 2},
        ArgsCase{"TwoNames", {"MYGAME", "EXTRA"}, kUsage, true, "", 2},
        ArgsCase{"FourParameters", {"MYGAME", "/L", "/B", "X"}, kUsage, false, "", 2},
        ArgsCase{"BothSwitches", {"mygame", "/B", "/L"}, "", false, "MYGAME"},
        ArgsCase{"LetterSwitch", {" mygame ", "l"}, "", false, "MYGAME"},
        ArgsCase{"BiosSwitch", {"MYGAME", "/b"}, "", true, "MYGAME"},
        ArgsCase{"OnlyDatFile", {"oldgame"}, "", true, "OLDGAME"},
        ArgsCase{"SwitchAloneIsAName", {"/L"}, kMissing, true, "", 1},
        ArgsCase{"Missing", {"NOGAME"}, kMissing, true, "", 1},
        ArgsCase{"LongPathIsCutAndNotFound", {"./././././././././MYGAME"}, kMissing, true, "", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InTempDir, CompiledDataNeedsAllThreeFiles) {
    Touch("A.D$$");
    Touch("A.DA1");
    Touch("A.DAT");
    TestGame t;
    ReadCommandLineArgs(t.g, {"a"});
    EXPECT_FALSE(t.g.Story.Files.HasCompiledData);
    EXPECT_EQ(t.g.Story.Files.GameIdentity, "A.DAT");
    EXPECT_EQ(t.g.Story.Files.TitleFile, "A.TTL");
    // The .DAT file alone was enough to find the game; this third compiled file is what turns
    // HasCompiledData on.
    Touch("a.da2");
    ReadCommandLineArgs(t.g, {"a"});
    EXPECT_TRUE(t.g.Story.Files.HasCompiledData);
}

// Lines are trimmed and centred on 80 columns: THE TEST has 8 characters, so (80 - 8) / 2 gives 36
// spaces, and "by nobody" has 9, so 71 / 2 rounds down to 35. The COLORS line sets the colours and
// is not shown.
TEST_F(InTempDir, TitleScreenCentresLinesAndStopsAtTheMarker) {
    Touch("T.TTL",
          "COLORS WHITE YELLOW BLUE\r\n"
          "THE TEST\r\n"
          "\r\n"
          "      by nobody\r\n"
          "END OF FILE\r\n"
          "not shown\r\n");
    TestGame t;
    t.g.Story.Files.TitleFile = "T.TTL";
    t.g.Story.Files.HasCompiledData = true;
    ShowTitle(t.g);
    std::string out = t.Output();
    const std::string head =
        "\n" + std::string(36, ' ') + "THE TEST\n" + "\n" + std::string(35, ' ') + "by nobody\n\n";
    EXPECT_EQ(out.substr(0, head.size()), head);
    EXPECT_EQ(out.find("not shown"), std::string::npos);
    EXPECT_NE(out.find("Created using: "), std::string::npos);
    EXPECT_NE(out.find(std::string(11, ' ') +
                       "Reading data, please wait (should take 10 to 15 seconds)\n "),
              std::string::npos);
    EXPECT_EQ(t.g.Console.Colours.TextColour, 15);
    EXPECT_EQ(t.g.Console.Colours.InputColour, 14);
    EXPECT_EQ(t.g.Console.Colours.BackgroundColour, 1);
    EXPECT_EQ(t.g.Console.LinesOutput, 1);
}

TEST_F(InTempDir, TitleFileWithoutTheMarkerLosesItsLastLine) {
    // There is no marker, and no line end after THREE. HasCompiledData is not set either, so the
    // "Reading data" line stays away as well.
    Touch("T.TTL", "ONE\nTWO\nTHREE");
    TestGame t;
    t.g.Story.Files.TitleFile = "T.TTL";
    ShowTitle(t.g);
    std::string out = t.Output();
    EXPECT_NE(out.find("ONE\n"), std::string::npos);
    EXPECT_NE(out.find("TWO\n"), std::string::npos);
    EXPECT_EQ(out.find("THREE"), std::string::npos);
    EXPECT_EQ(out.find("Reading data"), std::string::npos);
}

TEST_F(InTempDir, InstructionsAreOfferedAndPaged) {
    std::string text;
    for (int i = 1; i <= 25; ++i) text += "Line " + std::to_string(i) + "\r\n";
    text += "END OF FILE here\r\nafter\r\n";
    Touch("G.INS", text);
    TestGame t("\r\r\r");
    t.g.Story.Files.InstructionsFile = "G.INS";
    ShowInstructions(t.g);
    std::string out = t.Output();
    const std::string pause = "\n                    -- Hit <RETURN> to continue --\n\n";
    EXPECT_EQ(out.substr(0, 43), "Would you like to read the instructions ? \n");
    EXPECT_NE(out.find("Line 21\n" + pause + "Line 22\n"), std::string::npos);
    // The marker is recognised by its beginning, whatever follows it, and in the instructions it
    // is itself shown.
    EXPECT_NE(out.find("END OF FILE here\n" + pause), std::string::npos);
    EXPECT_EQ(out.find("after"), std::string::npos);

    TestGame no("no thanks\r");
    no.g.Story.Files.InstructionsFile = "G.INS";
    ShowInstructions(no.g);
    EXPECT_EQ(no.Output(), "Would you like to read the instructions ? NO THANKS\n");
}

// A title of 14 lines fills the screen of 25 rows up to its 5 seconds; on a
// screen of 24 rows it has a pause before the last line of the credits.
template <typename Screen>
std::string TallTitle(InTempDir& dir) {
    std::string title;
    for (int i = 1; i <= 14; ++i) title += "Title " + std::to_string(i) + "\r\n";
    // The second call writes over the first one's file, so both screens get the same title.
    dir.Touch("T.TTL", title + "END OF FILE\r\n");
    testing::BasicTestGame<Screen> t("\r\r");
    t.g.Story.Files.TitleFile = "T.TTL";
    t.g.Story.Files.HasCompiledData = true;
    ShowTitle(t.g);
    return t.Output();
}

TEST_F(InTempDir, TallTitlePausesOneLineSoonerOnAShortScreen) {
    const std::string pause = "\n                    -- Hit <RETURN> to continue --\n\n";
    // The one pause: between the credits and "Reading data" at 25 rows, before
    // the credits' last line at 24.
    const std::string tall = TallTitle<PlainPlatform>(*this);
    // A missing pause gives npos, which would pass this comparison; the next one then fails.
    EXPECT_GT(tall.find(pause), tall.find("Lowmarsh"));
    EXPECT_LT(tall.find(pause), tall.find("Reading data"));
    EXPECT_EQ(tall.find(pause), tall.rfind(pause));
    const std::string shorter = TallTitle<testing::ShortScreen>(*this);
    EXPECT_GT(shorter.find(pause), shorter.find("Orrin Quay"));
    EXPECT_LT(shorter.find(pause), shorter.find("Lowmarsh"));
    EXPECT_EQ(shorter.find(pause), shorter.rfind(pause));
}

TEST_F(InTempDir, InstructionsArePagedOneLineSoonerOnAShortScreen) {
    std::string text;
    for (int i = 1; i <= 25; ++i) text += "Line " + std::to_string(i) + "\r\n";
    Touch("G.INS", text + "END OF FILE\r\n");
    testing::BasicTestGame<testing::ShortScreen> t("\r\r\r");
    t.g.Story.Files.InstructionsFile = "G.INS";
    ShowInstructions(t.g);
    const std::string pause = "\n                    -- Hit <RETURN> to continue --\n\n";
    EXPECT_NE(t.Output().find("Line 20\n" + pause + "Line 21\n"), std::string::npos);
}

// --- Colours ---

class MonochromePlatform : public PlainPlatform {
  public:
    using PlainPlatform::PlainPlatform;
    bool IsMonochrome() override { return true; }
};

struct ColourCase {
    const char* Name;
    const char* Command;
    // The command names the colours in another order: text, input, background, then the status
    // pair. COLORS WHITE YELLOW BLUE is therefore {15, 1, 14, 4, 7} here, with the last two left
    // at their defaults.
    ColourSettings Expected;  // text, background, input, status text, status background
};

class ColourCommand : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourCommand, SetsTheSettingsInOrder) {
    TestGame t;
    SetColours(t.g, GetParam().Command);
    const ColourSettings& c = t.g.Console.Colours;
    const ColourSettings& e = GetParam().Expected;
    EXPECT_EQ(c.TextColour, e.TextColour);
    EXPECT_EQ(c.BackgroundColour, e.BackgroundColour);
    EXPECT_EQ(c.InputColour, e.InputColour);
    EXPECT_EQ(c.StatusTextColour, e.StatusTextColour);
    EXPECT_EQ(c.StatusBackgroundColour, e.StatusBackgroundColour);
}

// Settings that get no word keep the defaults 3, 0, 14, 4, 7. Backgrounds are taken modulo 8:
// DARKGRAY is 8 and gives 0, WHITE is 15 and gives 7. PINK stops the reading, so the WHITE after
// it changes nothing. MONO or MONOCHROME wins over a colour named before it.
INSTANTIATE_TEST_SUITE_P(
    Commands, ColourCommand,
    ::testing::Values(
        ColourCase{"ThreeWords", "COLORS WHITE YELLOW BLUE", {15, 1, 14, 4, 7}},
        ColourCase{"OneWord", "COLORS LIGHTRED", {12, 0, 14, 4, 7}},
        ColourCase{"NotAColourStopsAtOnce", "COLORS PINK WHITE", {3, 0, 14, 4, 7}},
        ColourCase{
            "BackgroundsAreModuloEight", "COLORS RED RED DARKGRAY WHITE WHITE", {4, 0, 4, 15, 7}},
        ColourCase{"AllFive", "COLORS GREEN CYAN BROWN BLACK MAGENTA", {2, 6, 3, 0, 5}},
        ColourCase{"LowerCaseIsNoColour", "COLORS white", {3, 0, 14, 4, 7}},
        ColourCase{"Mono", "COLORS MONO", {7, 0, 15, 0, 7}},
        ColourCase{"MonoAnywhere", "COLORS RED MONOCHROME", {7, 0, 15, 0, 7}},
        ColourCase{"Default", "COLORS DEFAULT", {3, 0, 14, 4, 7}},
        ColourCase{"PunctuationSeparates", "COLORS,YELLOW.WHITE", {14, 0, 15, 4, 7}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Colours, DefaultOnAMonochromeDisplayIsTheMonochromeSet) {
    testing::BasicTestGame<MonochromePlatform> t;
    Game& g = t.g;
    SetColours(g, "COLORS DEFAULT");
    EXPECT_EQ(g.Console.Colours.TextColour, 7);
    EXPECT_EQ(g.Console.Colours.InputColour, 15);
    SetColours(g, "COLORS BLUE");  // stored, though the display ignores it
    EXPECT_EQ(g.Console.Colours.TextColour, 1);
}

TEST(Colours, EveryColourWordHasItsNumber) {
    const char* words[] = {"BLACK",    "BLUE",         "GREEN",      "CYAN",
                           "RED",      "MAGENTA",      "BROWN",      "LIGHTGRAY",
                           "DARKGRAY", "LIGHTBLUE",    "LIGHTGREEN", "LIGHTCYAN",
                           "LIGHTRED", "LIGHTMAGENTA", "YELLOW",     "WHITE"};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ColourNumber(words[i]), i) << words[i];
    EXPECT_EQ(ColourNumber("GREY"), -1);
    EXPECT_EQ(ColourNumber(""), -1);
}

// --- Tables filled at start-up ---

TEST(Vocabulary, VerbNamesHaveTheirSlots) {
    TestGame t;
    InitVerbNames(t.g);
    const auto& v = t.g.Story.Vocabulary.VerbNames;
    EXPECT_EQ(v[0], "ANY");
    EXPECT_EQ(v[12], "EXIT");
    EXPECT_EQ(v[13], "SPECIAL");
    EXPECT_EQ(v[21], "CHANGE_LOCATIONS");
    EXPECT_EQ(v[33], "GET");
    EXPECT_EQ(v[55], "MAGIC_WORD");
    // The dummy numbers do not rise with the slots: the checked even slots hold 1, 2 and 25 and
    // the odd ones 26 and 50, so slot 57 must not be taken for number 2.
    EXPECT_EQ(v[56], "DUMMY_VERB1");
    EXPECT_EQ(v[57], "DUMMY_VERB26");
    EXPECT_EQ(v[58], "DUMMY_VERB2");
    EXPECT_EQ(v[104], "DUMMY_VERB25");
    EXPECT_EQ(v[105], "DUMMY_VERB50");
    for (const auto& line : t.g.Story.Vocabulary.VerbSynonyms) EXPECT_EQ(line, "none");
}

}  // namespace
}  // namespace yarne
