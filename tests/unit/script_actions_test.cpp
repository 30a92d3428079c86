// Every action token, grouped by what it changes, with the edge cases: the
// contents counts, containers, missing things, numbers out of range.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "script/actions.h"
#include "script/token_handlers.h"
#include "script_fixture.h"
#include "world/changes.h"

namespace yarne {
namespace {

using namespace yarne::testing;

// Numbers from 300 up are creatures and those below are nouns. The result may be a room, a
// container or creature holding the thing, kCarried, kWorn, or 0 for nowhere. The number is not
// checked here, so it must name an existing thing.
std::int16_t Loc(Game& g, int thing) {
    return thing >= 300 ? Creature(g, thing).Location : Noun(g, thing).Location;
}

// --- Moving the player ---

TEST(ScriptActions, MovePlayerTakesFollowersAlongAndLeavesDescribedAlone) {
    // The player starts in room 2, so a follower has to stand there to be taken along.
    ScriptWorld t;
    Creature(t.g, 300).Follows = true;
    Place(t.g, 300, 2);
    Place(t.g, 301, 2);  // does not follow
    Creature(t.g, 302).Follows = true;
    Place(t.g, 302, 3);  // follows, but is elsewhere
    t.g.Play.World.Rooms[5].Described = true;
    // The empty output shows that the move alone does not describe the new room.
    EXPECT_EQ(t.RunTokens(Tok("MovePlayer", {5})), "");
    EXPECT_EQ(t.g.Play.World.State.CurrentRoom, 5);
    EXPECT_EQ(Loc(t.g, 300), 5);
    EXPECT_EQ(Loc(t.g, 301), 2);
    EXPECT_EQ(Loc(t.g, 302), 3);
    EXPECT_TRUE(t.g.Play.World.Rooms[5].Described);

    // The rooms run from 2 to 10, so 0, 1 and 11 are the nearest misses. A refused move must leave
    // the follower behind with the player too.
    for (int nowhere : {0, 1, 11, 150, 1000, -2}) {
        t.RunTokens(Tok("MovePlayer", {nowhere}));
        EXPECT_EQ(t.g.Play.World.State.CurrentRoom, 5) << nowhere;
        EXPECT_EQ(Loc(t.g, 300), 5) << nowhere;
    }
    t.RunTokens(Tok("MovePlayer", {5}));  // the room the player is in
    EXPECT_EQ(t.g.Play.World.State.CurrentRoom, 5);
}

TEST(ScriptActions, MovePlayerRandomDrawsAnotherRoomOfTheRange) {
    struct Case {
        int P1, P2;
        std::set<int> Rooms;  // the rooms it may reach from room 4
    };
    // The current room, 4, is left out of the draw unless there is no other choice: 2 to 4 gives 2
    // or 3, while 4 to 4 stays put. The range is also cut to the existing rooms, so -5 to 2 leaves
    // just room 2 and 9 to 30000 leaves 9 and 10.
    const Case cases[] = {
        {3, 5, {3, 5}},      {5, 3, {3, 5}},  // either way round
        {4, 4, {4}},         {2, 4, {2, 3}},  // only the current room: stays
        {150, 160, {4}},     {-5, 2, {2}},    // rooms that do not exist are no choice
        {9, 30000, {9, 10}},
    };
    for (const Case& c : cases) {
        ScriptWorld t;
        std::set<int> reached;
        // The draws are random, so the set of rooms reached is compared after many of them. With
        // two equally likely rooms, missing one in 60 draws is practically impossible.
        for (int i = 0; i < 60; ++i) {
            // Each draw moves the player, and the room left out depends on where the player
            // stands, so the start is restored every time.
            t.g.Play.World.State.CurrentRoom = 4;
            t.RunTokens(Tok("MovePlayerRandom", {c.P1, c.P2}));
            reached.insert(t.g.Play.World.State.CurrentRoom);
        }
        EXPECT_EQ(reached, c.Rooms) << c.P1 << " " << c.P2;
    }
}

// --- Moving things ---

TEST(ScriptActions, ThingsMoveWithTheirContentsCounts) {
    ScriptWorld t;
    Game& g = t.g;
    Noun(g, 200).Weight = 500;  // far too heavy for GET
    Place(g, 200, 2);
    // Every move has two sides: the old place's count falls and the new one's rises. Here room 2
    // goes from 1 to 0 and the carried count from 0 to 1.
    t.RunTokens(Tok("CarryThing", {200}));
    EXPECT_EQ(Loc(g, 200), kCarried);
    EXPECT_EQ(g.Play.World.State.CarriedCount, 1);
    EXPECT_EQ(g.Play.World.Rooms[2].ContentsCount, 0);

    // Carried and worn things are counted apart, so putting the thing on takes it out of
    // CarriedCount.
    t.RunTokens(Tok("WearThing", {200}));
    EXPECT_EQ(Loc(g, 200), kWorn);
    EXPECT_EQ(g.Play.World.State.CarriedCount, 0);
    EXPECT_EQ(g.Play.World.State.WornCount, 1);

    // All three tokens bring the thing to the player's room, wherever it was.
    for (const char* drop : {"DropThing", "LeaveThing", "BringThing"}) {
        // Puts the thing elsewhere before each token; otherwise the second and third would find it
        // in room 2 already and prove nothing.
        SetLocation(g.Play.World, 200, 5);
        t.RunTokens(Tok(drop, {200}));
        EXPECT_EQ(Loc(g, 200), 2) << drop;
        EXPECT_EQ(g.Play.World.Rooms[2].ContentsCount, 1) << drop;
        EXPECT_EQ(g.Play.World.Rooms[5].ContentsCount, 0) << drop;
    }

    t.RunTokens(Tok("SendThing", {200, 7}));
    EXPECT_EQ(Loc(g, 200), 7);
    t.RunTokens(Tok("VanishThing", {200}));
    EXPECT_EQ(Loc(g, 200), 0);
    EXPECT_EQ(g.Play.World.Rooms[7].ContentsCount, 0);

    // Creatures count among a room's contents just as nouns do.
    t.RunTokens(Tok("SendThing", {300, 5}));  // a creature
    EXPECT_EQ(Loc(g, 300), 5);
    EXPECT_EQ(g.Play.World.Rooms[5].ContentsCount, 1);
    // A creature can hold things: the noun's location becomes the creature's number, and the
    // creature keeps a contents count of its own.
    t.RunTokens(Tok("SendThing", {201, 300}));  // into a creature
    EXPECT_EQ(Loc(g, 201), 300);
    EXPECT_EQ(Creature(g, 300).ContentsCount, 1);
}

TEST(ScriptActions, MovesThatNameNothingChangeNothing) {
    ScriptWorld t;
    Game& g = t.g;
    // One thing on a floor, one in a container and one carried, so that a stray change to any of
    // these three counts shows up.
    Place(g, 200, 3);
    Place(g, 201, 200);  // inside 200
    Place(g, 202, kCarried);
    const std::vector<std::vector<int>> lists = {
        Tok("SendThing", {200, 11}),    // past the last room
        Tok("SendThing", {200, 150}),   // no such room
        Tok("SendThing", {200, 260}),   // no such noun
        Tok("SendThing", {200, -1}),    // no place at all
        Tok("SendThing", {999, 5}),     // no such thing
        Tok("CarryThing", {5}),         // a room
        Tok("VanishThing", {210}),      // past the last noun
        Tok("SwapThings", {200, 999}),  // only one of the two exists
        Tok("JoinThing", {200, 5}),     // a room has no location to join
        Tok("CarrySubject"),            // the command has no noun
        Tok("VanishSubject"),          Tok("SendSubject", {4}),
    };
    // The world is not rebuilt between the lists, which works because none of them may change it.
    // After a failure the later lists start from the altered world, so the first one reported is
    // the one to look at.
    for (const auto& list : lists) {
        t.RunTokens(list);
        EXPECT_EQ(Loc(g, 200), 3) << list[0];
        EXPECT_EQ(Loc(g, 201), 200) << list[0];
        EXPECT_EQ(Loc(g, 202), kCarried) << list[0];
        EXPECT_EQ(g.Play.World.Rooms[3].ContentsCount, 1) << list[0];
        EXPECT_EQ(Noun(g, 200).ContentsCount, 1) << list[0];
        EXPECT_EQ(g.Play.World.State.CarriedCount, 1) << list[0];
    }
}

TEST(ScriptActions, AThingCanBeSentIntoItsOwnContents) {
    // Nothing stops a script from making containers hold each other; the
    // world queries still come to an end.
    ScriptWorld t;
    Game& g = t.g;
    Place(g, 200, 3);
    Place(g, 201, 200);
    Noun(g, 200).IsOpen = true;
    Noun(g, 201).IsOpen = true;
    t.RunTokens(Tok("SendThing", {200, 201}));
    EXPECT_EQ(Loc(g, 200), 201);
    EXPECT_EQ(Loc(g, 201), 200);
    EXPECT_EQ(Noun(g, 201).ContentsCount, 1);
    EXPECT_EQ(g.Play.World.Rooms[3].ContentsCount, 0);
    // No result is checked: the query has to return although 200 and 201 now hold each other. A
    // search that followed the locations without a limit would never finish.
    t.RunTokens(Tok("IfThingPresent", {201}));
    // The shortest loop, a thing that is its own container.
    t.RunTokens(Tok("SendThing", {202, 202}));
    EXPECT_EQ(Loc(g, 202), 202);
}

TEST(ScriptActions, TheCommandsNounMoves) {
    ScriptWorld t;
    Game& g = t.g;
    Place(g, 201, 5);
    // The Subject tokens take their thing from the parsed command and not from a parameter, so
    // this one number serves the whole table.
    g.Play.Parsed.NounNumber = 201;
    struct Step {
        const char* Action;
        std::vector<int> Params;
        int Where;
    };
    // The steps build on each other: each starts where the last one left the noun, for example
    // WearSubject while it is carried and DropSubject while it is worn. Reordering them changes
    // which moves are tried.
    const Step steps[] = {
        {"CarrySubject", {}, kCarried}, {"WearSubject", {}, kWorn}, {"DropSubject", {}, 2},
        {"SendSubject", {6}, 6},        {"LeaveSubject", {}, 2},    {"VanishSubject", {}, 0},
        {"BringSubject", {}, 2},        {"JoinSubject", {202}, 9},
    };
    Place(g, 202, 9);
    for (const Step& s : steps) {
        t.RunTokens(Tok(s.Action, s.Params));
        EXPECT_EQ(Loc(g, 201), s.Where) << s.Action;
    }
    // Noun 202 and the noun that joined it. The zeros that follow show that no step of the chain
    // left a count behind in a place the noun had passed through.
    EXPECT_EQ(g.Play.World.Rooms[9].ContentsCount, 2);
    EXPECT_EQ(g.Play.World.Rooms[2].ContentsCount, 0);
    EXPECT_EQ(g.Play.World.State.CarriedCount, 0);
    EXPECT_EQ(g.Play.World.State.WornCount, 0);
}

TEST(ScriptActions, DropAllLeavesContainersContentsInside) {
    ScriptWorld t;
    Game& g = t.g;
    Noun(g, 200).IsOpen = true;
    Place(g, 200, kCarried);  // a purse
    Place(g, 201, 200);       // a coin in it
    Place(g, 202, kCarried);
    Place(g, 203, kWorn);
    t.RunTokens(Tok("DropAllCarried"));
    EXPECT_EQ(Loc(g, 200), 2);
    EXPECT_EQ(Loc(g, 201), 200);
    EXPECT_EQ(Loc(g, 202), 2);
    EXPECT_EQ(Loc(g, 203), kWorn);
    EXPECT_EQ(g.Play.World.State.CarriedCount, 0);
    // The purse and 202. The coin is not counted here because it belongs to the purse's contents.
    EXPECT_EQ(g.Play.World.Rooms[2].ContentsCount, 2);
    t.RunTokens(Tok("DropAllWorn"));
    EXPECT_EQ(Loc(g, 203), 2);
    EXPECT_EQ(g.Play.World.State.WornCount, 0);
    EXPECT_EQ(g.Play.World.Rooms[2].ContentsCount, 3);
}

TEST(ScriptActions, SendingCarriedThingsByTheirPoints) {
    ScriptWorld t;
    Game& g = t.g;
    // The points go to nouns 200 to 203 in this order.
    const int points[] = {0, -1, 5, 12};
    for (int i = 0; i < 4; ++i) {
        Noun(g, 200 + i).Points = static_cast<std::int16_t>(points[i]);
        Place(g, 200 + i, kCarried);
    }
    Place(g, 204, 2);  // 20 points, but not carried
    Noun(g, 204).Points = 20;
    // The first parameter is the room and the second the bound on the points: 5 and 12 reach it, 0
    // and -1 do not. Noun 204 has enough points but is not carried, so it stays on the floor.
    t.RunTokens(Tok("SendValuables", {7, 4}));
    EXPECT_EQ(Loc(g, 202), 7);
    EXPECT_EQ(Loc(g, 203), 7);
    EXPECT_EQ(Loc(g, 200), kCarried);
    EXPECT_EQ(Loc(g, 204), 2);
    // Location 0 is nowhere, so sending things there removes them from play. Noun 200 with 0
    // points goes, noun 201 with -1 stays and is the one thing still carried.
    t.RunTokens(Tok("SendAllCarried", {0}));  // destroys all but negative points
    EXPECT_EQ(Loc(g, 200), 0);
    EXPECT_EQ(Loc(g, 201), kCarried);
    EXPECT_EQ(g.Play.World.State.CarriedCount, 1);
    EXPECT_EQ(g.Play.World.Rooms[7].ContentsCount, 2);
}

TEST(ScriptActions, SwapThingsAndJoinThing) {
    ScriptWorld t;
    Game& g = t.g;
    Place(g, 200, 5);         // a lamp on the floor of room 5
    Place(g, 201, kCarried);  // a key
    // The two exchange locations. Each place loses one thing and gains one, so both counts end as
    // they began.
    t.RunTokens(Tok("SwapThings", {200, 201}));
    EXPECT_EQ(Loc(g, 200), kCarried);
    EXPECT_EQ(Loc(g, 201), 5);
    EXPECT_EQ(g.Play.World.State.CarriedCount, 1);
    EXPECT_EQ(g.Play.World.Rooms[5].ContentsCount, 1);
    // The first thing goes to wherever the second one is, and the second does not move. The key
    // reached room 5 in the swap above, so that is where 202 arrives.
    t.RunTokens(Tok("JoinThing", {202, 201}));
    EXPECT_EQ(Loc(g, 202), 5);
    EXPECT_EQ(g.Play.World.Rooms[5].ContentsCount, 2);
}

// --- Creatures that follow ---

TEST(ScriptActions, FollowersStartStopAndGoAhead) {
    ScriptWorld t;
    Game& g = t.g;
    Place(g, 300, 2);
    Place(g, 301, 2);
    t.RunTokens(Tok("StartFollowing", {300}));
    EXPECT_TRUE(Creature(g, 300).Follows);
    // One is a noun and the other lies past the last creature.
    t.RunTokens(Seq({Tok("StartFollowing", {200}), Tok("StartFollowing", {303})}));  // no effect
    // Moves the followers while the player stays in room 2. Creature 301 shares the room but never
    // started following.
    t.RunTokens(Tok("SendFollowers", {4}));
    EXPECT_EQ(Loc(g, 300), 4);
    EXPECT_EQ(Loc(g, 301), 2);
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    t.RunTokens(Tok("SendFollowers", {150}));  // no such room
    t.RunTokens(Tok("StopFollowing", {300}));
    EXPECT_FALSE(Creature(g, 300).Follows);
}

// --- Opening and locking ---

TEST(ScriptActions, OpenCloseLockAndUnlock) {
    ScriptWorld t;
    Game& g = t.g;
    // A reference into the game's own record, so it shows the effect of every run below.
    NounRecord& box = Noun(g, 200);
    // Open and locked are independent marks: locking does not close the box, and an open box can
    // be locked.
    t.RunTokens(Seq({Tok("OpenThing", {200}), Tok("LockThing", {200})}));
    EXPECT_TRUE(box.IsOpen);
    EXPECT_TRUE(box.IsLocked);
    t.RunTokens(Seq({Tok("CloseThing", {200}), Tok("UnlockThing", {200})}));
    EXPECT_FALSE(box.IsOpen);
    EXPECT_FALSE(box.IsLocked);
    // The same four changes again, now with the box taken from the command's noun.
    g.Play.Parsed.NounNumber = 200;
    t.RunTokens(Seq({Tok("OpenSubject"), Tok("LockSubject")}));
    EXPECT_TRUE(box.IsOpen);
    EXPECT_TRUE(box.IsLocked);
    t.RunTokens(Seq({Tok("CloseSubject"), Tok("UnlockSubject")}));
    EXPECT_FALSE(box.IsOpen);
    EXPECT_FALSE(box.IsLocked);
    g.Play.Parsed.NounNumber = 300;  // a creature has nothing to open
    t.RunTokens(Seq({Tok("OpenSubject"), Tok("OpenThing", {301}), Tok("OpenThing", {250})}));
    EXPECT_FALSE(box.IsOpen);
}

// --- Text and the screen ---

TEST(ScriptActions, MessagesAndDescriptions) {
    ScriptWorld t;
    Game& g = t.g;
    t.Messages({{3, "Three."}, {4, "Four."}, {5, "Five."}});
    EXPECT_EQ(t.RunTokens(Tok("ShowMessage", {3})), "Three.\n");
    EXPECT_EQ(g.Console.LinesOutput, 1);
    // A message number without a text gives an apology, not silence.
    EXPECT_EQ(t.RunTokens(Tok("ShowMessage", {6})), "Sorry, I can't describe that.\n");
    // 5 is a room here and has no description. That a message 5 exists makes no difference: the
    // number is not looked up among the messages.
    EXPECT_EQ(t.RunTokens(Tok("ShowDescription", {5})), "Sorry, I can't describe that.\n");
    EXPECT_EQ(t.RunTokens(Tok("ShowDescription", {203})), "Noun 203 lies here.\n");
    EXPECT_EQ(t.RunTokens(Tok("ShowDescription", {301})), "Creature 301 is here.\n");
    // These name neither a room, a noun nor a creature, and get no output at all, unlike the
    // existing room above whose text is missing.
    for (int other : {0, 1, 11, 150, 210, 303, 1000})
        EXPECT_EQ(t.RunTokens(Tok("ShowDescription", {other})), "") << other;

    // The ends may come in either order, and both belong to the range.
    for (auto range : {std::vector<int>{3, 5}, std::vector<int>{5, 3}}) {
        std::set<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            // Keeps the 60 messages from piling up in the line count.
            g.Console.LinesOutput = 0;
            seen.insert(t.RunTokens(Tok("MessageFromRange", range)));
        }
        EXPECT_EQ(seen, (std::set<std::string>{"Three.\n", "Four.\n", "Five.\n"}));
    }
}

TEST(ScriptActions, AMessageThenCommandDoneOrScanStop) {
    ScriptWorld t;
    t.Messages({{3, "Three."}});
    // Printing a message does not by itself settle the command: after ScanStop it still counts as
    // unhandled, and it takes CommandDone to mark it as dealt with.
    EXPECT_EQ(t.RunTokens(Seq({Tok("ShowMessage", {3}), Tok("ScanStop")})), "Three.\n");
    EXPECT_EQ(t.Outcome, ScriptEnd::Unhandled);
    EXPECT_EQ(t.RunTokens(Seq({Tok("ShowMessage", {3}), Tok("CommandDone")})), "Three.\n");
    EXPECT_EQ(t.Outcome, ScriptEnd::CommandDone);
}

TEST(ScriptActions, ShortTexts) {
    ScriptWorld t;
    Game& g = t.g;
    EXPECT_EQ(t.RunTokens(Tok("PassTime")), "Time passes...\n");
    // Starting from 4 shows that EmptyLine adds to the count instead of setting it.
    g.Console.LinesOutput = 4;
    EXPECT_EQ(t.RunTokens(Tok("EmptyLine")), "\n");
    EXPECT_EQ(g.Console.LinesOutput, 5);
    // The nine locations are rooms 2 to 10, the ones that exist in this world.
    EXPECT_EQ(t.RunTokens(Tok("ReportScore")),
              "You have seen 0 locations (out of 9), in 0 turns.\n"
              "Your score is 0 out of a possible 0 points.\n"
              "(This game was saved 0 times and restored 0 times.)\n");
    t.RunTokens(Tok("ReportInventory"));  // the inventory verb's listing
    // Set by hand so that the token has something to clear; it acts on the player's room, which is
    // 2.
    g.Play.World.Rooms[2].Described = true;
    t.RunTokens(Tok("ForgetRoom"));
    EXPECT_FALSE(g.Play.World.Rooms[2].Described);
}

TEST(ScriptActions, PauseForKeyWaitsAndKeepsTheLineCount) {
    // The string holds the keys that will be typed; the pause uses up this one RETURN.
    ScriptWorld t("\r");
    t.g.Console.LinesOutput = 7;
    std::string out = t.RunTokens(Tok("PauseForKey"));
    EXPECT_NE(out.find("-- Hit <RETURN> to continue --"), std::string::npos) << out;
    // The prompt is output as well, yet the count is put back to what it was before the pause.
    EXPECT_EQ(t.g.Console.LinesOutput, 7);
}

// The clock, the speaker and the screen, watched.
struct RecordingPlatform : PlainPlatform {
    using PlainPlatform::PlainPlatform;
    // Notes the call and returns at once, so the test takes no real time.
    void Delay(int ms) override { Calls.push_back("delay " + std::to_string(ms)); }
    void Tone(int hz, int ms) override {
        Calls.push_back("tone " + std::to_string(hz) + " " + std::to_string(ms));
    }
    void ClearWindow() override { Calls.push_back("clear"); }
    // One list for all three kinds of call, so their order is checked along with their values.
    std::vector<std::string> Calls;
};

TEST(ScriptActions, TonesDelaysAndClearing) {
    BasicTestGame<RecordingPlatform> t;
    RecordingPlatform& io = t.io;
    Game& g = t.g;
    MakeWorld(g, 4, 200);
    Word verb("ANY"), noun("ANY"), object("ANY");
    // Calls the token's handler directly, without a script entry around it, and narrows the
    // parameters to 16 bits as the handlers expect them. Each handler must answer Continue,
    // meaning that the scan goes on to the next token.
    auto run = [&](std::string_view name, int p1 = 0, int p2 = 0) {
        TokenCall call{g,
                       g.Random,
                       ScriptWords{verb, noun, object},
                       static_cast<std::int16_t>(p1),
                       static_cast<std::int16_t>(p2),
                       false};
        EXPECT_EQ(ActionFor(T(name))(call), TokenFlow::Continue);
    };
    run("PlayTone", 440, 250);
    // A negative length becomes 0, but the platform is still called.
    run("PlayTone", 880, -5);
    run("WaitSeconds", 3);
    // 70 * 1000 is 70000, less 65536 leaves 4464 ms. In the same way -1 gives -1000, which reads
    // as 64536 ms, so a negative wait is a long one.
    run("WaitSeconds", 70);  // the product is taken as 16 bits unsigned
    run("WaitSeconds", -1);
    run("BlankScreen");
    EXPECT_EQ(io.Calls, (std::vector<std::string>{"tone 440 250", "tone 880 0", "delay 3000",
                                                  "delay 4464", "delay 64536", "clear"}));
}

// --- Questions ---

TEST(ScriptActions, AskNumberRefusesAndAsksAgain) {
    struct Case {
        int Low, High;
        const char* Keys;
        const char* Output;
        int Number;
    };
    // The number is read from the first word, so "7 please" counts as 7, while "twelve" and
    // numbers outside the range bring the question back. With equal ends the prompt names no range
    // and the first answer stands, "no" giving 0. Ends in the wrong order are put right, as 10 and
    // 1 show. The typed text is echoed in capitals.
    const Case cases[] = {
        {1, 10, "twelve\r7 please\r",
         "What number (from 1 to 10) ? TWELVE\nWhat number (from 1 to 10) ? 7 PLEASE\n", 7},
        {1, 10, "0\r11\r10\r",
         "What number (from 1 to 10) ? 0\nWhat number (from 1 to 10) ? 11\n"
         "What number (from 1 to 10) ? 10\n",
         10},
        {5, 5, "no\r", "What number ? NO\n", 0},
        {10, 1, "4\r", "What number (from 1 to 10) ? 4\n", 4},
    };
    for (const Case& c : cases) {
        ScriptWorld t(c.Keys);
        // Flag 100 is raised only if IfNumberEq lets the list go on, which shows that the number
        // is already there for later tokens of the same list.
        EXPECT_EQ(t.RunTokens(Seq({Tok("AskNumber", {c.Low, c.High}), Tok("IfNumberEq", {c.Number}),
                                   Tok("RaiseFlag", {100})})),
                  c.Output)
            << c.Keys;
        EXPECT_EQ(t.g.Play.Script.TypedNumber, c.Number) << c.Keys;
        EXPECT_TRUE(t.g.Play.World.State.Flags[100]) << c.Keys;
    }
}

TEST(ScriptActions, PoseQuestionAsksOnlyQuestionsWithAText) {
    // Three answers for the three questions that are really asked. If one of the unasked numbers
    // took a line, "ANYTHING" would be gone before the last question.
    ScriptWorld t("DARK BLUE\rGREEN\rANYTHING\r");
    CommandTable& s = t.g.Story.Commands;
    ScriptMarks& marks = t.g.Play.Script;
    s.QuestionTexts[2] = "What colour is the sky?";
    s.AnswerTexts[2] = "BLUE";
    // The expected word only has to occur in the reply, so "DARK BLUE" is right for "BLUE".
    EXPECT_EQ(t.RunTokens(Tok("PoseQuestion", {2})), "What colour is the sky? DARK BLUE\n");
    EXPECT_TRUE(marks.AnswerCorrect);
    EXPECT_EQ(t.RunTokens(Tok("PoseQuestion", {2})), "What colour is the sky? GREEN\n");
    EXPECT_FALSE(marks.AnswerCorrect);

    for (int unasked : {3, 10, -1, 300}) {  // "NONE", and numbers outside the table
        // Set beforehand so that the false below must come from the token and is not left over
        // from the question before.
        marks.AnswerCorrect = true;
        EXPECT_EQ(t.RunTokens(Tok("PoseQuestion", {unasked})), "") << unasked;
        EXPECT_FALSE(marks.AnswerCorrect) << unasked;
    }
    s.QuestionTexts[4] = "Say something:";
    s.AnswerTexts[4] = "";  // an empty answer never occurs
    EXPECT_EQ(t.RunTokens(Tok("PoseQuestion", {4})), "Say something: ANYTHING\n");
    EXPECT_FALSE(marks.AnswerCorrect);
}

TEST(ScriptActions, TheQuestionTableStartsEmpty) {
    ScriptWorld t;
    // "NONE" marks a slot without a question. The test above relies on it for question 3.
    for (const Line& q : t.g.Story.Commands.QuestionTexts) EXPECT_EQ(q, "NONE");
}

// --- Exits ---

TEST(ScriptActions, OppositeExits) {
    // The index is the exit number counted from 0, and the pairs point at each other: 4 gives 7
    // and 7 gives 4. Applying the table twice leads back to the start.
    const int opposite[] = {1, 0, 3, 2, 7, 6, 5, 4, 9, 8, 11, 10};
    for (int d = 0; d < 12; ++d) EXPECT_EQ(OppositeExit(d), opposite[d]) << d;
    // 0 is also the proper answer for exit 1, so the result does not reveal a bad number; a caller
    // has to check the range itself.
    for (int other : {-1, 12, 1000}) EXPECT_EQ(OppositeExit(other), 0);
}

TEST(ScriptActions, SetExitLinksBothWaysAndRemovesBoth) {
    ScriptWorld t;
    Game& g = t.g;
    g.Play.World.State.CurrentRoom = 4;
    // The token counts directions from 1, while the Exits array is indexed by the kExit constants.
    // One call writes both ends: north from 4 to 9 and south from 9 to 4.
    t.RunTokens(Tok("SetExit", {1, 9}));
    EXPECT_EQ(g.Play.World.Rooms[4].Exits[kExitNorth], 9);
    EXPECT_EQ(g.Play.World.Rooms[9].Exits[kExitSouth], 4);

    // Redirecting an exit writes the new pair but does not clear the old way back, so room 9 still
    // leads south to 4.
    t.RunTokens(Tok("SetExit", {1, 7}));  // room 9 keeps its own way back
    EXPECT_EQ(g.Play.World.Rooms[4].Exits[kExitNorth], 7);
    EXPECT_EQ(g.Play.World.Rooms[7].Exits[kExitSouth], 4);
    EXPECT_EQ(g.Play.World.Rooms[9].Exits[kExitSouth], 4);

    // Room 0 removes the exit, and the room it led to is looked up first so that its way back can
    // go too.
    t.RunTokens(Tok("SetExit", {1, 0}));
    EXPECT_EQ(g.Play.World.Rooms[4].Exits[kExitNorth], 0);
    EXPECT_EQ(g.Play.World.Rooms[7].Exits[kExitSouth], 0);

    t.RunTokens(Tok("SetExit", {5, 8}));  // NORTHEAST, back SOUTHWEST
    EXPECT_EQ(g.Play.World.Rooms[4].Exits[kExitNortheast], 8);
    EXPECT_EQ(g.Play.World.Rooms[8].Exits[kExitSouthwest], 4);

    g.Play.World.Rooms[4].Exits[kExitUp] = 1;  // not a room: nothing to clear there
    t.RunTokens(Tok("SetExit", {9, 0}));
    EXPECT_EQ(g.Play.World.Rooms[4].Exits[kExitUp], 0);

    // A copy of all rooms, compared at the end of the test after every refused call.
    auto before = g.Play.World.Rooms;
    g.Play.World.State.Flags[0] = true;  // not even the trace
    // Directions run from 1 to 12, so 13 and 0 are just outside; 500, 1 and 11 are not rooms.
    for (auto params : {std::vector<int>{13, 5}, std::vector<int>{0, 5}, std::vector<int>{1, 500},
                        std::vector<int>{1, 1}, std::vector<int>{1, 11}}) {
        std::string out = t.RunTokens(Tok("SetExit", params));
        EXPECT_EQ(out.find("Direction"), std::string::npos) << params[0] << " " << params[1];
    }
    g.Play.World.State.Flags[0] = false;
    g.Play.World.State.CurrentRoom = 0;  // no current room
    t.RunTokens(Tok("SetExit", {1, 5}));
    // Starts at index 0 because a write for the missing current room would land there.
    for (int r = 0; r <= 10; ++r) EXPECT_EQ(g.Play.World.Rooms[r].Exits, before[r].Exits) << r;
}

// --- Flags, counters, variables and the score ---

TEST(ScriptActions, FlagsAndCounters) {
    ScriptWorld t;
    GameState& s = t.g.Play.World.State;
    // Flag 7 is raised and then flipped back, flag 8 raised and lowered, and flag 9 flipped once
    // from its initial false.
    t.RunTokens(Seq({Tok("RaiseFlag", {7}), Tok("RaiseFlag", {8}), Tok("LowerFlag", {8}),
                     Tok("FlipFlag", {9}), Tok("FlipFlag", {7})}));
    EXPECT_FALSE(s.Flags[7]);
    EXPECT_FALSE(s.Flags[8]);
    EXPECT_TRUE(s.Flags[9]);
    // A started counter begins at 1 and a stopped one is 0.
    t.RunTokens(Seq({Tok("StartCounter", {3}), Tok("StartCounter", {4}), Tok("StopCounter", {4})}));
    EXPECT_EQ(s.TurnCounters[3], 1);
    EXPECT_EQ(s.TurnCounters[4], 0);

    auto flags = s.Flags;
    auto counters = s.TurnCounters;
    // 256 and 10 are the first numbers past the flags and the counters, and -1 lies below both.
    // Such tokens are skipped without touching a neighbour.
    t.RunTokens(Seq({Tok("RaiseFlag", {300}), Tok("RaiseFlag", {-1}), Tok("FlipFlag", {256}),
                     Tok("StartCounter", {10}), Tok("StartCounter", {-1})}));
    EXPECT_EQ(s.Flags, flags);
    EXPECT_EQ(s.TurnCounters, counters);
}

TEST(ScriptActions, VariablesWrapInSixteenBits) {
    ScriptWorld t;
    auto& v = t.g.Play.World.State.ScriptVariables;
    // 32767 + 1 wraps to -32768, and taking 1 away again leads back to 32767.
    t.RunTokens(Seq({Tok("SetVar", {1, 32767}), Tok("AddToVar", {1, 1})}));
    EXPECT_EQ(v[1], -32768);
    t.RunTokens(Tok("SubtractFromVar", {1, 1}));
    EXPECT_EQ(v[1], 32767);
    // The first number names the variable that changes: 5 + 3 puts 8 in variable 2, and then 3 - 8
    // puts -5 in variable 3.
    t.RunTokens(Seq({Tok("SetVar", {2, 5}), Tok("SetVar", {3, 3}), Tok("AddVarToVar", {2, 3})}));
    EXPECT_EQ(v[2], 8);
    t.RunTokens(Tok("SubtractVarFromVar", {3, 2}));
    EXPECT_EQ(v[3], -5);

    // A copy although v is a reference, since plain auto drops the reference; otherwise the
    // comparison below would hold v against itself.
    auto before = v;
    // A bad number on either side spoils the whole step: in {2, 10} the source is missing, in {10,
    // 2} the target, and variable 2 keeps its 8 both times.
    t.RunTokens(Seq({Tok("SetVar", {10, 5}), Tok("SetVar", {-1, 5}), Tok("AddToVar", {12, 1}),
                     Tok("AddVarToVar", {2, 10}), Tok("AddVarToVar", {10, 2}),
                     Tok("SubtractVarFromVar", {2, -4}), Tok("RandomVar", {10, 5})}));
    EXPECT_EQ(v, before);
}

TEST(ScriptActions, RandomVarDrawsFromTheRange) {
    ScriptWorld t;
    // The range runs between 0 and the parameter with both ends included, so a negative parameter
    // counts down from 0.
    for (auto [p2, expected] :
         {std::pair{5, std::set<int>{0, 1, 2, 3, 4, 5}}, std::pair{-2, std::set<int>{-2, -1, 0}},
          std::pair{0, std::set<int>{0}}}) {
        std::set<int> seen;
        // Even for the widest range, six equally likely values, the chance that 100 draws miss one
        // is below one in ten million.
        for (int i = 0; i < 100; ++i) {
            t.RunTokens(Tok("RandomVar", {4, p2}));
            seen.insert(t.g.Play.World.State.ScriptVariables[4]);
        }
        EXPECT_EQ(seen, expected) << p2;
    }
}

TEST(ScriptActions, VarFromNounAndObjectReadWholeNumbers) {
    struct Case {
        const char* Word;
        int Value;
    };
    // The whole word must be a number, so "12AB" gives 0, while a sign is accepted. It is read as
    // 32 bits first and then cut to 16: 99999 - 131072 is -31073, but 2147483648 no longer fits in
    // 32 bits and gives 0.
    const Case cases[] = {{"42", 42}, {"-7", -7},        {"12AB", 0}, {"LAMP", 0},
                          {"ANY", 0}, {"99999", -31073}, {"", 0},     {"2147483648", 0},
                          {"+3", 3},  {"12345678901", 0}};
    for (const Case& c : cases) {
        ScriptWorld t;
        // A value no case expects, so a result of 0 must have been written by the token.
        t.g.Play.World.State.ScriptVariables[5] = 123;
        t.g.Play.World.State.ScriptVariables[6] = 123;
        // The last token names variable 10, which does not exist, and must leave the other two
        // alone.
        int e = t.Add(
            "ANY", "ANY", "ANY",
            Seq({Tok("VarFromNoun", {5}), Tok("VarFromObject", {6}), Tok("VarFromNoun", {10})}));
        t.Slot(0, e, e);
        t.Run("XYZZY", c.Word, c.Word);
        EXPECT_EQ(t.g.Play.World.State.ScriptVariables[5], c.Value) << c.Word;
        EXPECT_EQ(t.g.Play.World.State.ScriptVariables[6], c.Value) << c.Word;
    }
}

TEST(ScriptActions, TheScoreWraps) {
    ScriptWorld t;
    t.RunTokens(Seq({Tok("AddScore", {5}), Tok("SubtractScore", {2})}));
    EXPECT_EQ(t.g.Play.World.State.Score, 3);
    // The score is a 16-bit number like the variables, and passing the top makes it negative.
    t.g.Play.World.State.Score = 32767;
    t.RunTokens(Tok("AddScore", {1}));
    EXPECT_EQ(t.g.Play.World.State.Score, -32768);
}

// --- Ending the game ---

TEST(ScriptActions, WinningAndEndingRooms) {
    ScriptWorld t;
    // Marks the player's room, 2, and sets just the one mark: winning and ending are separate.
    t.RunTokens(Tok("WinningRoom"));
    EXPECT_TRUE(t.g.Play.World.Rooms[2].WinsGame);
    EXPECT_FALSE(t.g.Play.World.Rooms[2].EndsGame);
    t.g.Play.World.State.CurrentRoom = 3;
    t.RunTokens(Tok("EndingRoom"));
    EXPECT_TRUE(t.g.Play.World.Rooms[3].EndsGame);
    EXPECT_FALSE(t.g.Play.World.Rooms[3].WinsGame);
    t.g.Play.World.State.CurrentRoom = 0;  // no room to mark
    t.RunTokens(Seq({Tok("WinningRoom"), Tok("EndingRoom")}));
    EXPECT_FALSE(t.g.Play.World.Rooms[0].WinsGame);
}

TEST(ScriptActions, PlayerDiesEndsTheScanAndTheCommand) {
    ScriptWorld t;
    // PassTime would print "Time passes..."; the empty output shows that the list stopped at
    // PlayerDies.
    EXPECT_EQ(t.RunTokens(Seq({Tok("PlayerDies"), Tok("PassTime")})), "");
    EXPECT_TRUE(t.g.Play.World.State.PlayerDead);
    EXPECT_EQ(t.Outcome, ScriptEnd::CommandDone);
}

}  // namespace
}  // namespace yarne
