/*
 * Checks walking between rooms and the lists of exits, contents and creatures against small worlds
 * built in code. Each test gets a fresh fixture whose SetUp fills the game state; it changes a few
 * records, calls the function under test, then compares the printed text, the state left behind,
 * or both. Output gathers in the TestGame until ClearOutput, so a test with several calls either
 * clears between them or expects their texts joined. Light requirements, the count of lines shown
 * and the typed answers have to be set before the call they are to affect.
 */
#include "verbs/movement.h"

#include <gtest/gtest.h>

#include "test_game.h"
#include "texts/room_description.h"
#include "world_builder.h"

namespace yarne {
namespace {

using namespace yarne::testing;

class Movement : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeWorld(g, 6, 201, 302);
        g.Play.World.Rooms[2].Exits[kExitNorth] = 3;
        g.Play.World.Rooms[2].Exits[kExitUp] = 4;
        g.Play.World.Rooms[2].Exits[kExitSouth] = 1;  // the carried code: no exit
        g.Play.World.Rooms[2].Exits[kExitEast] = 7;   // past the last room
        g.Play.World.Rooms[2].Exits[kExitWest] = 2;   // back to itself
        // Set so that the move north has a mark to clear; the check after it would prove nothing
        // on a room that starts unmarked.
        g.Play.World.Rooms[3].Described = true;
        Creature(g, 300).Name = "TROLL";
        Creature(g, 301).Name = "OGRE";
        Creature(g, 302).Name = "DOG";
        // Room 5 keeps all three out of the way, so a test meets just the creatures it moves to
        // room 2.
        for (int c = 300; c <= 302; ++c) Creature(g, c).Location = 5;
    }
    // Must stay declared before g: members are initialised in this order, and g is bound to a part
    // of t.
    TestGame t;
    Game& g = t.g;
};

TEST_F(Movement, UnusableExitsGetTheirOwnMessages) {
    for (auto [verb, message] :
         {std::pair{"SOUTH", "You can't go south from here!\n"},
          std::pair{"EAST", "You can't go east from here!\n"},
          std::pair{"NORTHWEST", "You can't go northwest from here!\n"},
          std::pair{"SPECIAL", "You can't go special from here!\n"},
          std::pair{"ENTER", "There's nothing to enter here!\n"},
          std::pair{"EXIT", "Exiting doesn't seem appropriate just now.\n"}}) {
        t.ClearOutput();
        GoDirection(g, verb);
        EXPECT_EQ(t.Output(), message) << verb;
        EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    }
}

TEST_F(Movement, MovingClearsTheDestinationsDescribedMark) {
    GoDirection(g, "NORTH");
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 3);
    EXPECT_FALSE(g.Play.World.Rooms[3].Described);
    EXPECT_EQ(t.Output(), "");
}

TEST_F(Movement, AnExitBackToTheSameRoomSucceeds) {
    g.Play.World.Rooms[2].Described = true;
    GoDirection(g, "WEST");
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    EXPECT_FALSE(g.Play.World.Rooms[2].Described);
}

// Creatures 300 and 301 could both block and 301, the ogre, is named. The dog, 302, is there too,
// so the highest number counts among the hostile ones and not among all present.
TEST_F(Movement, TheHighestNumberedHostileCreatureBlocksInTheLight) {
    Creature(g, 300).Location = 2;
    Creature(g, 300).Hostile = true;
    Creature(g, 301).Location = 2;
    Creature(g, 301).Hostile = true;
    Creature(g, 302).Location = 2;  // not hostile
    GoDirection(g, "UP");
    EXPECT_EQ(t.Output(), "The ogre blocks your way and will not let you leave!\n");
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    t.ClearOutput();
    GoDirection(g, "SOUTH");  // an unusable exit is reported before any blocker
    EXPECT_EQ(t.Output(), "You can't go south from here!\n");
}

// The troll is both hostile and a follower: in the dark it lets the player go and then arrives in
// room 3 with him. The dog also follows, but from room 5 it stays where it is.
TEST_F(Movement, AHostileCreatureDoesNotBlockInTheDarkAndFollowersComeAlong) {
    g.Play.World.Rooms[2].LightRequirement = 1;
    Creature(g, 300).Location = 2;
    Creature(g, 300).Hostile = true;
    Creature(g, 300).Follows = true;
    Creature(g, 302).Follows = true;  // in another room: stays
    GoDirection(g, "NORTH");
    EXPECT_EQ(t.Output(), "");
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 3);
    EXPECT_EQ(Creature(g, 300).Location, 3);
    EXPECT_EQ(Creature(g, 302).Location, 5);
}

// North, west and up lead to rooms 3, 2 and 4 and are shown; south (1) and east (7) are left out
// by the same limits that stop a move. SetUp fills up before west, so the order shown is not the
// order of filling.
TEST_F(Movement, ExitsAreListedInTheirFixedOrder) {
    ListExits(g, 2);
    EXPECT_EQ(t.Output(), "Obvious directions: north west up  \n");
    EXPECT_EQ(g.Console.LinesOutput, 1);
}

TEST_F(Movement, ARoomWithoutExitsSaysNone) {
    g.Play.World.State.CurrentRoom = 6;
    ListExits(g, 6);
    EXPECT_EQ(t.Output(), "Obvious directions: NONE\n\n");
}

TEST_F(Movement, ExitsAreNotSeenInTheDark) {
    g.Play.World.Rooms[2].LightRequirement = 200;
    ListExits(g, 2);
    EXPECT_EQ(t.Output(), "It is too dark to see any exits!\n");
    EXPECT_EQ(g.Console.LinesOutput, 1);
}

// Room 2 is dark and holds a hostile troll, yet the move to room 6 succeeds. The room number is
// passed in directly, so no exit of room 2 has to lead there.
TEST_F(Movement, TheSpecialPassageNeedsNoLightAndIgnoresBlockers) {
    g.Play.World.Rooms[2].LightRequirement = 1;
    Creature(g, 300).Location = 2;
    Creature(g, 300).Hostile = true;
    TakeSpecialPassage(g, 6);
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 6);
    EXPECT_FALSE(g.Play.World.Rooms[6].Described);
}

// A world of nested things: room 2 holds the box (200), the key (203) and the mat (204); the box
// holds the bag (201), and the bag holds the coin (202). A location below 200 is a room here, one
// from 200 up is the noun that contains the thing.
class Listing : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeWorld(g, 4, 204, 301);
        const char* descriptions[] = {"A wooden box", "A cloth bag", "A gold coin", "A silver key",
                                      "A woven mat"};
        const char* names[] = {"BOX", "BAG", "COIN", "KEY", "MAT"};
        for (int i = 0; i < 5; ++i) {
            Noun(g, 200 + i).ShortDescription = descriptions[i];
            Noun(g, 200 + i).Name = names[i];
        }
        Creature(g, 300).ShortDescription = "A grumpy troll";
        Creature(g, 301).ShortDescription = "A sleepy cat";
        Place(g, 200, 2);
        Place(g, 201, 200);
        Place(g, 202, 201);
        Place(g, 203, 2);
        Place(g, 204, 2);
        Noun(g, 203).PositionText = "under the mat";
        Place(g, 300, 2);
        Place(g, 301, 3);
    }
    TestGame t;
    Game& g = t.g;
};

// The last argument is the depth, at two blanks a level: 1 indents by two, 2 by four. A closed
// container hides what it holds, so opening the box shows the bag but not yet the coin. The last
// call starts at the box itself, so the box gets no line.
TEST_F(Listing, NestedOpenContainersAreIndented) {
    ListContents(g, 2, 1);
    EXPECT_EQ(t.Output(),
              "  A wooden box \n"
              "  A silver key (under the mat) \n"
              "  A woven mat \n");
    t.ClearOutput();
    Noun(g, 200).IsOpen = true;
    ListContents(g, 2, 1);
    EXPECT_EQ(t.Output(),
              "  A wooden box \n"
              "    A cloth bag (in the box) \n"
              "  A silver key (under the mat) \n"
              "  A woven mat \n");
    t.ClearOutput();
    Noun(g, 201).IsOpen = true;
    // The two listings before have counted their lines too; from zero, the bag and the coin make
    // exactly 2.
    g.Console.LinesOutput = 0;
    ListContents(g, 200, 2);
    EXPECT_EQ(t.Output(),
              "    A cloth bag (in the box) \n"
              "      A gold coin (in the bag) \n");
    EXPECT_EQ(g.Console.LinesOutput, 2);
}

TEST_F(Listing, CreaturesInTheRoomAreListed) {
    ListCreatures(g, 2);
    EXPECT_EQ(t.Output(), "  A grumpy troll\n");
}

// From 20, the box makes 21 and the pause comes before the next line. The typed return answers it
// and the count starts again, so the key and the mat leave it at 2.
TEST_F(Listing, PagesBeforeTheTwentySecondLine) {
    g.Console.LinesOutput = 20;
    t.in.str("\r");
    ListContents(g, 2, 1);
    EXPECT_EQ(t.Output(),
              "  A wooden box \n"
              "\n                    -- Hit <RETURN> to continue --\n\n"
              "  A silver key (under the mat) \n"
              "  A woven mat \n");
    EXPECT_EQ(g.Console.LinesOutput, 2);
}

TEST_F(Listing, AnEmptyPlaceListsNothing) {
    Noun(g, 200).IsOpen = true;
    g.Play.World.Rooms[2].ContentsCount = 0;  // the count decides, not the locations
    ListContents(g, 2, 1);
    EXPECT_EQ(t.Output(), "");
}

// Returning at all is the main point: a walk that followed the ring without a limit would never
// come back.
TEST_F(Listing, ContainersHoldingEachOtherEndTheListing) {
    Noun(g, 200).IsOpen = true;
    Noun(g, 201).IsOpen = true;
    Place(g, 200, 201);               // the box now inside the bag inside the box
    t.in.str(std::string(20, '\r'));  // answers for the pages on the way
    ListContents(g, 201, 2);
    EXPECT_GT(g.Console.LinesOutput, 0);
}

TEST_F(Listing, DarkRoomsHaveTheirOwnMessages) {
    g.Play.World.Rooms[2].LightRequirement = 1;
    DescribeRoom(g, Detail::AsNeeded);
    g.Play.World.Rooms[2].LightRequirement = 203;
    Place(g, 203, 3);
    DescribeRoom(g, Detail::AsNeeded);
    EXPECT_EQ(t.Output(),
              "It is pitch black. You can see nothing, not even your hands.\n"
              "For some reason, you can't see anything here.\n");
    EXPECT_FALSE(g.Play.World.Rooms[2].Described);
    EXPECT_TRUE(g.Play.Script.ArrivedUndescribed);
    EXPECT_EQ(g.Play.World.State.LastDescribedRoom, 2);
}

}  // namespace
}  // namespace yarne
