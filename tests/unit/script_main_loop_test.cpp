// The interpreter as the main loop calls it: the every-turn entries, the
// entries for anyone, the command's own slot, then the built-in verb.
#include <gtest/gtest.h>

#include "script_fixture.h"
#include "turn/main_loop.h"

namespace yarne {
namespace {

using namespace yarne::testing;

class ScriptsInTheTurn : public ::testing::Test {
  protected:
    void SetUp() override {
        Game& g = t.g;
        g.Play.World.Rooms[2].Exits[kExitNorth] = 3;
        g.Play.World.Rooms[3].Exits[kExitSouth] = 2;
        g.Play.World.Rooms[2].Described = g.Play.World.Rooms[3].Described = true;
        g.Play.World.State.LastDescribedRoom = 2;
        g.Play.World.State.LastCreature = 300;
        Creature(g, 300).Name = "GUARD";
        Creature(g, 300).Adjective = " ";
        Place(g, 300, 2);

        int every = t.Add("ANY", "ANY", "ANY", Seq({Tok("IfFlagOn", {50}), Tok("CommandDone")}));
        int anyone = t.Add("NORTH", "ANY", "ANY", Tok("RaiseFlag", {60}));
        int guard = t.Add("NORTH", "ANY", "ANY", Seq({Tok("RaiseFlag", {61}), Tok("CommandDone")}));
        int north = t.Add("NORTH", "ANY", "ANY", Tok("RaiseFlag", {62}));
        int south = t.Add("SOUTH", "ANY", "ANY", Seq({Tok("IfRoomEq", {2}), Tok("Redirect")}));
        t.Add("NORTH", "NOUN", "OBJECT", {}, 2000 + 1);  // to NORTH, the other words kept
        t.Slot(0, every, every);
        t.Slot(kAnyone, anyone, anyone);
        t.Slot(300, guard, guard);
        t.Slot(1, north, north);
        t.Slot(2, south, south);
    }
    bool Flag(int f) { return t.g.Play.World.State.Flags[f]; }

    ScriptWorld t;
};

TEST_F(ScriptsInTheTurn, AnUnaddressedCommandRunsItsSlotThenTheBuiltInVerb) {
    PlayLine(t.g, Line("NORTH"));
    EXPECT_TRUE(Flag(62));
    EXPECT_FALSE(Flag(60));
    EXPECT_FALSE(Flag(61));
    EXPECT_EQ(t.g.Play.World.State.CurrentRoom, 3);
}

TEST_F(ScriptsInTheTurn, AnAddressedCommandRunsAnyoneThenTheCreaturesSlot) {
    PlayLine(t.g, Line("GUARD, NORTH"));
    EXPECT_TRUE(Flag(60));
    EXPECT_TRUE(Flag(61));
    EXPECT_FALSE(Flag(62));
    EXPECT_EQ(t.g.Play.World.State.CurrentRoom,
              2);  // CommandDone kept the built-in verb from running
    EXPECT_EQ(t.g.Play.Parsed.Addressee, 300);
}

TEST_F(ScriptsInTheTurn, EveryTurnCommandDoneStillLetsTheAnyoneEntriesRun) {
    t.g.Play.World.State.Flags[50] = true;
    PlayLine(t.g, Line("GUARD, NORTH"));
    EXPECT_TRUE(Flag(60));
    EXPECT_FALSE(Flag(61));
    EXPECT_EQ(t.g.Play.World.State.CurrentRoom, 2);
}

// A command an entry did is done for its own turn only: the next line goes
// to its own slot and built-in verb again.
TEST_F(ScriptsInTheTurn, ACommandDoneByAScriptLeavesTheNextCommandsAlone) {
    t.g.Play.World.State.Flags[50] = true;
    PlayLine(t.g, Line("NORTH"));
    EXPECT_EQ(t.g.Play.World.State.CurrentRoom, 2);
    EXPECT_FALSE(Flag(62));
    t.g.Play.World.State.Flags[50] = false;
    PlayLine(t.g, Line("GUARD, NORTH"));
    EXPECT_TRUE(Flag(61));
    EXPECT_EQ(t.g.Play.World.State.CurrentRoom, 2);
    PlayLine(t.g, Line("NORTH"));
    EXPECT_TRUE(Flag(62));
    EXPECT_EQ(t.g.Play.World.State.CurrentRoom, 3);
}

TEST_F(ScriptsInTheTurn, ARedirectionChangesTheCommandTheBuiltInVerbSees) {
    PlayLine(t.g, Line("SOUTH"));
    EXPECT_EQ(t.g.Play.Parsed.Verb, "NORTH");
    EXPECT_TRUE(Flag(62));
    EXPECT_EQ(t.g.Play.World.State.CurrentRoom, 3);
}

}  // namespace
}  // namespace yarne
