#include "turn/main_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "status_screen.h"
#include "test_game.h"
#include "verbs/score.h"
#include "world_builder.h"

namespace yarne {
namespace {

using namespace yarne::testing;

class MainLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeWorld(g, 4, 200);
        g.Play.World.Rooms[2].Exits[kExitNorth] = 3;
        g.Play.World.Rooms[3].Exits[kExitSouth] = 2;
        Noun(g, 200).Name = "LAMP";
        Noun(g, 200).ShortDescription = "A brass lamp";
        Place(g, 200, 2);
        g.Play.World.State.LastDescribedRoom = 2;
        g.Play.World.Rooms[2].Described = true;
    }
    bool Play(const char* line) { return PlayLine(g, Line(line)); }
    TestGame t;
    Game& g = t.g;
};

TEST_F(MainLoop, EachSentenceOfALineIsATurn) {
    EXPECT_FALSE(Play("NORTH AND SOUTH THEN NORTH"));
    EXPECT_EQ(g.Play.World.State.TurnCount, 3);
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 3);
    EXPECT_TRUE(g.Turn.CompoundLine);
}

// The move count stops at its largest value; the old program (--strict)
// wrapped it round to negative numbers.
TEST_F(MainLoop, TheMoveCountStopsAtItsLargestValue) {
    const struct {
        bool Strict;
        std::int16_t After;
    } cases[] = {{false, 32767}, {true, -32767}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Strict ? "strict" : "default");
        g.Options.Strict = c.Strict;
        g.Play.World.State.TurnCount = 32765;
        Play("NORTH AND SOUTH THEN NORTH AND SOUTH");
        EXPECT_EQ(g.Play.World.State.TurnCount, c.After);
        EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    }
}

TEST_F(MainLoop, AFailedSentenceDropsTheRestOfTheLine) {
    EXPECT_FALSE(Play("XYZZY AND NORTH"));
    EXPECT_EQ(g.Play.World.State.TurnCount, 0);
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    EXPECT_EQ(t.Output(), "\nI don't understand XYZZY as either a verb or a noun.\n");
}

TEST_F(MainLoop, AFailureLaterInTheLineKeepsTheEarlierTurns) {
    EXPECT_FALSE(Play("NORTH, FROB AND SOUTH"));
    EXPECT_EQ(g.Play.World.State.TurnCount, 1);
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 3);
}

TEST_F(MainLoop, AKeywordAtTheEndDoesNotCut) {
    Play("NORTH THEN");
    EXPECT_EQ(g.Play.World.State.TurnCount, 1);
    EXPECT_FALSE(g.Turn.CompoundLine);
}

// A declined QUIT plays on, also through a later line that runs no parse
// (a COLORS line asks whether the game is over by the last command).
TEST_F(MainLoop, QuitEndsTheGameOnlyWhenConfirmed) {
    t.in.str("no\ryes\r");
    EXPECT_FALSE(Play("QUIT"));
    EXPECT_FALSE(Play("COLORS WHITE"));
    EXPECT_FALSE(Play("WAIT"));
    EXPECT_TRUE(Play("Q"));
    EXPECT_EQ(g.Play.World.State.TurnCount, 3);
    EXPECT_NE(
        t.Output().find("Are you sure you want to quit now? (y/n) YES\nOK - quitting game.\n"),
        std::string::npos);
}

// Only Y and YES confirm; the answer is returned and nothing else is
// changed, the verb included.
TEST_F(MainLoop, TheQuitQuestionReturnsItsAnswer) {
    t.in.str("y\ryes\rn\rye\r\r");
    for (const bool confirmed : {true, true, false, false, false}) {
        g.Play.Parsed.Verb = "QUIT";
        EXPECT_EQ(ConfirmQuit(g), confirmed);
        EXPECT_EQ(g.Play.Parsed.Verb, "QUIT");
    }
}

// The shortcut keys belong to the prompt: in an answer ESC H is two keys, not
// NORTH.
TEST_F(MainLoop, AnAnswerTakesNoShortcut) {
    t.in.str("\x1bH\r");
    EXPECT_FALSE(Play("QUIT"));
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    EXPECT_NE(t.Output().find("(y/n) H\n"), std::string::npos);
}

TEST_F(MainLoop, ReachingAWinningRoomEndsTheLine) {
    g.Play.World.Rooms[3].WinsGame = true;
    EXPECT_TRUE(Play("NORTH AND SOUTH"));
    EXPECT_TRUE(g.Play.World.State.GameWon);
    EXPECT_EQ(g.Play.World.State.TurnCount, 1);
}

TEST_F(MainLoop, ColourAndOrderFormLinesAreNotTurns) {
    Play("COLORS WHITE");
    EXPECT_EQ(g.Console.Colours.TextColour, 15);
    Play("PRINT ORDER FORM");
    EXPECT_EQ(g.Play.World.State.TurnCount, 0);
    EXPECT_EQ(g.Play.World.State.Score, 10);
    std::string out = t.Output();
    EXPECT_NE(out.find("THE ORDER FORM FILE (ORDERFRM.QEX) IS NOT ON THE DISK.\n"
                       "Write or call Brenvale for information on ordering the\n"
                       "Tessmark (QEX) and its associated Adventure games.\n"
                       "\n"
                       "You just received 10 extra points for printing the order form.\n"
                       "\n"),
              std::string::npos);
    Play(" COLORS WHITE");  // only at the very start of the line
    EXPECT_EQ(g.Play.World.State.TurnCount, 0);
}

// A room already seen is described in full only when asked for: by LOOK,
// and after a colour change redraws the screen.
TEST_F(MainLoop, LookAndTheColourCommandDescribeTheRoomInFull) {
    const auto printedBy = [&](const char* line) {
        const std::size_t before = t.Output().size();
        Play(line);
        return t.Output().substr(before);
    };
    EXPECT_EQ(printedBy("WAIT").find("A brass lamp"), std::string::npos);
    EXPECT_NE(printedBy("LOOK").find("  A brass lamp"), std::string::npos);
    EXPECT_EQ(printedBy("WAIT").find("A brass lamp"), std::string::npos);
    EXPECT_NE(printedBy("COLORS WHITE").find("  A brass lamp"), std::string::npos);
    EXPECT_EQ(printedBy("WAIT").find("A brass lamp"), std::string::npos);
}

TEST_F(MainLoop, TurnCountersAdvanceAfterEveryTurn) {
    g.Play.World.State.TurnCounters[0] = 1;
    g.Play.World.State.TurnCounters[1] = 0;
    g.Play.World.State.TurnCounters[2] = -3;
    Play("NORTH AND SOUTH");
    EXPECT_EQ(g.Play.World.State.TurnCounters[0], 3);
    EXPECT_EQ(g.Play.World.State.TurnCounters[1], 0);
    EXPECT_EQ(g.Play.World.State.TurnCounters[2], -3);
}

TEST_F(MainLoop, TheFirstCommandIsMarkedOnce) {
    Play("NORTH");
    EXPECT_TRUE(g.Play.World.State.FirstCommand);
    Play("SOUTH");
    EXPECT_FALSE(g.Play.World.State.FirstCommand);
}

TEST(StatusLine, ShowsRoomScoreAndMovesInTheirColumns) {
    BasicTestGame<StatusScreen> t;
    StatusScreen& screen = t.io;
    Game& g = t.g;
    MakeWorld(g, 3, 199);
    g.Play.World.Rooms[2].Name = "The Great Hall";
    g.Play.World.State.Score = -7;
    g.Play.World.State.TurnCount = 123;
    screen.SetWindow(Window::FullScreen);
    DrawStatusLine(g);
    screen.SetWindow(Window::Scroll);
    ASSERT_EQ(screen.status.size(), 80u);
    EXPECT_EQ(screen.status.substr(0, 16), " The Great Hall ");
    EXPECT_EQ(screen.status.substr(50, 10), "SCORE: -7 ");
    EXPECT_EQ(screen.status.substr(65, 10), "MOVE: 123 ");
    EXPECT_EQ(screen.statusColours, std::make_pair(4, 7));
    EXPECT_EQ(t.Output(), "");  // the plain stream never shows it
}

// A screen wider than 80 columns: the status line spans it, its fields in
// the same columns; under --strict it stays 80 columns wide.
class WideStatusScreen : public StatusScreen {
  public:
    using StatusScreen::StatusScreen;
    int ScreenColumns() override { return 100; }
};

TEST(StatusLine, SpansAWiderScreen) {
    for (bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "default");
        BasicTestGame<WideStatusScreen> t;
        Game& g = t.g;
        g.Options.Strict = strict;
        MakeWorld(g, 3, 199);
        g.Play.World.State.TurnCount = 5;
        t.io.SetWindow(Window::FullScreen);
        DrawStatusLine(g);
        ASSERT_EQ(t.io.status.size(), strict ? 80u : 100u);
        EXPECT_EQ(t.io.status.substr(0, 8), " Room 2 ");
        EXPECT_EQ(t.io.status.substr(65, 8), "MOVE: 5 ");
        EXPECT_EQ(t.io.status.substr(80), std::string(strict ? 0 : 20, ' '));
    }
}

}  // namespace
}  // namespace yarne
