// The status line's score is kept from one drawing to the next; it must be
// worked out again whenever a turn was run or the score or the room changed.
#include <gtest/gtest.h>

#include <string>

#include "state/history.h"
#include "status_screen.h"
#include "test_game.h"
#include "turn/main_loop.h"
#include "world/queries.h"
#include "world/text.h"
#include "world_builder.h"

namespace yarne {
namespace {

using namespace yarne::testing;

class StatusScore : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeWorld(g, 4, 200);
        g.Play.World.Rooms[2].Exits[kExitNorth] = 3;
        g.Play.World.Rooms[3].Exits[kExitSouth] = 2;
        g.Play.World.Rooms[3].Points = 5;
        Noun(g, 200).Name = "GEM";
        Noun(g, 200).Points = 7;
        Place(g, 200, 2);
        g.Play.World.State.LastDescribedRoom = 2;
        g.Play.World.Rooms[2].Described = true;
    }
    // The score the status line shows, and the score worked out afresh.
    std::string Shown() {
        t.io.SetWindow(Window::FullScreen);
        DrawStatusLine(g);
        t.io.SetWindow(Window::Scroll);
        std::string field = t.io.status.substr(57, 8);
        return field.substr(0, field.find(' '));
    }
    std::string Truth() { return Decimal(TotalScore(g.Play.World)); }
    BasicTestGame<StatusScreen> t;
    Game& g = t.g;
};

TEST_F(StatusScore, FollowsTurnsScoreAndRoom) {
    std::string previous = Shown();
    EXPECT_EQ(previous, Truth());
    auto step = [&](const char* what, auto change) {
        change();
        EXPECT_NE(Truth(), previous) << what << " should change the score";
        EXPECT_EQ(Shown(), Truth()) << what;
        previous = Truth();
    };
    step("a turn", [&] { PlayLine(g, Line("NORTH")); });            // a new room's points
    step("the score", [&] { g.Play.World.State.Score = 20; });      // as the order form adds
    step("the room", [&] { g.Play.World.State.CurrentRoom = 2; });  // the gem is here again
    step("a turn", [&] { PlayLine(g, Line("NORTH")); });            // the gem left behind
}

// An undo runs no turn and may leave the score and the room as they were,
// yet change what the game scores (a room is unseen again).
TEST_F(StatusScore, AnUndoOrARedoIsWorkedOutAgain) {
    g.Extras.Commands = true;
    StartHistory(g.Extras.History, g.Play);
    Shown();
    PlayTypedLine(g, Line("NORTH AND SOUTH"));
    EXPECT_EQ(Shown(), Truth());
    const std::string seen = Truth();
    PlayTypedLine(g, Line("/UNDO"));
    EXPECT_NE(Truth(), seen);
    EXPECT_EQ(Shown(), Truth()) << "after the undo";
    PlayTypedLine(g, Line("/REDO"));
    EXPECT_EQ(Shown(), Truth()) << "after the redo";
}

TEST_F(StatusScore, AFreshGameIsWorkedOutAtItsFirstDrawing) {
    g.Play.World.State.Score = -3;
    EXPECT_EQ(Shown(), Truth());
}

}  // namespace
}  // namespace yarne
