// The thing verbs where bad game data could hurt: a creature word handed to
// the noun verbs, and special passages that lead to no room.
#include <gtest/gtest.h>

#include <string>

#include "test_game.h"
#include "verbs/examine.h"
#include "verbs/food_light.h"
#include "verbs/manipulation.h"
#include "world_builder.h"

namespace yarne {
namespace {

using namespace yarne::testing;

// The last creature of a full table stands in the room: its number is as far
// from the noun records as a number can be.
class CreatureAsNoun : public ::testing::Test {
  protected:
    // Every noun is given all the flags the verbs look at, so a verb that took some noun's record
    // for the dog's would eat, drink or light it instead of refusing. Location is set directly,
    // not through Place, which leaves the nouns out of room 3's contents count; no test here reads
    // that count.
    void SetUp() override {
        MakeWorld(g, 3, 299, 399);
        for (int n = 200; n <= 299; ++n) {
            NounRecord& noun = Noun(g, n);
            noun.Name = "THING";
            noun.Location = 3;
            noun.Edible = noun.Drinkable = noun.Readable = noun.Poisonous = true;
            noun.Movable = noun.LightSource = true;
        }
        Creature(g, 399).Name = "DOG";
        Creature(g, 399).ShortDescription = "A scruffy dog";
        Place(g, 399, 2);
    }
    TestGame t;
    Game& g = t.g;
};

// Each verb gets the dog both as a word and as number 399, and must answer as for something that
// is not a noun. READ falls back on the creature's short description, which is why SetUp provides
// one.
TEST_F(CreatureAsNoun, HasNoNounFlags) {
    struct Case {
        void (*Verb)(GameParts&, const Word&);
        const char* Output;
    };
    for (const Case& c : {
             Case{EatNoun, "Eat the dog? You must be kidding!\n"},
             Case{DrinkNoun, "You must be joking about drinking the dog!\n"},
             Case{ReadNoun,
                  "It is somewhat difficult to read the dog...let me try to describe it.\n"
                  "A scruffy dog\n"},
             Case{LightNoun, "Sorry, I don't know how to do that with the dog\n"},
             Case{ExtinguishNoun, "Sorry, I don't know how to do that with the dog\n"},
         }) {
        t.ClearOutput();
        g.Play.Parsed.Noun = "DOG";
        g.Play.Parsed.NounNumber = 399;
        c.Verb(g, Word("DOG"));
        EXPECT_EQ(t.Output(), c.Output);
    }
    // Checked once after all five verbs: the dog has not moved, and the poison flag set on every
    // noun has not killed the player.
    EXPECT_EQ(Creature(g, 399).Location, 2);
    EXPECT_FALSE(g.Play.World.State.PlayerDead);
}

// Calls Swallow directly, past the refusal EatNoun gives. The message is still written, but the
// dog stays in the room, the room's count stays 1 and the player lives.
TEST_F(CreatureAsNoun, IsNeverSwallowed) {
    Swallow(g, 399, "dog");
    EXPECT_EQ(t.Output(), "The dog slides down your throat, and your stomach quickly is full.\n");
    EXPECT_EQ(Creature(g, 399).Location, 2);
    EXPECT_EQ(g.Play.World.Rooms[2].ContentsCount, 1);
    EXPECT_FALSE(g.Play.World.State.PlayerDead);
}

// The answer repeats the word in small letters, and its "is" does not follow the word's ending:
// GHOSTS gets it as well.
TEST_F(CreatureAsNoun, AWordThatNamesNothingIsNotHere) {
    EatNoun(g, Word("GHOST"));
    DrinkNoun(g, Word("GHOSTS"));
    EXPECT_EQ(t.Output(),
              "The ghost is not here to eat!\n"
              "The ghosts is not here to drink.\n");
}

// A movable drink leaves the world and the count of where it was; a fixed
// spring stays, counts untouched; poison only marks the player dead.
TEST(Swallowing, UsesUpOnlyMovableThings) {
    TestGame t;
    Game& g = t.g;
    // No sentence is filled in for this test, so the verbs have to find each noun by its word
    // alone; the three names must therefore differ.
    MakeWorld(g, 2, 202);
    Noun(g, 200).Name = "WINE";
    Noun(g, 200).Drinkable = Noun(g, 200).Movable = true;
    Noun(g, 201).Name = "SPRING";
    Noun(g, 201).Drinkable = true;
    Noun(g, 202).Name = "BERRIES";
    Noun(g, 202).Edible = Noun(g, 202).Movable = Noun(g, 202).Poisonous = true;
    // One noun for each kind of place: the wine is carried (1), the spring stands in room 2, the
    // berries are worn (1000). Place raises the matching counts, so the zeros expected below show
    // that swallowing lowered them again.
    Place(g, 200, 1);
    Place(g, 201, 2);
    Place(g, 202, 1000);
    DrinkNoun(g, Word("WINE"));
    DrinkNoun(g, Word("SPRING"));
    // Drunk a second time to show that the spring is not used up.
    DrinkNoun(g, Word("SPRING"));
    EXPECT_EQ(Noun(g, 200).Location, 0);
    EXPECT_EQ(g.Play.World.State.CarriedCount, 0);
    EXPECT_EQ(Noun(g, 201).Location, 2);
    EXPECT_EQ(g.Play.World.Rooms[2].ContentsCount, 1);
    // Tested before the berries are eaten, so that the death found at the end can only come from
    // them.
    EXPECT_FALSE(g.Play.World.State.PlayerDead);
    EatNoun(g, Word("BERRIES"));
    EXPECT_EQ(Noun(g, 202).Location, 0);
    EXPECT_EQ(g.Play.World.State.WornCount, 0);
    EXPECT_TRUE(g.Play.World.State.PlayerDead);
}

// Room 2 has a special passage opened by noun 200 (able to be turned, pushed,
// pulled and played), room 4 one opened by the magic word.
class Passages : public ::testing::Test {
  protected:
    // Rooms 2 and 4 differ in their key: noun 200 for the lever, 0 for the magic word. The
    // destination is left to each test through SetDestination. The typed verb is set because two
    // of the answers quote it, "You climb the lever" and "CLIMB".
    void SetUp() override {
        MakeWorld(g, 5, 200, 300);
        NounRecord& lever = Noun(g, 200);
        lever.Name = "LEVER";
        lever.Turnable = lever.Pushable = lever.Pullable = lever.Playable = true;
        Place(g, 200, 2);
        Creature(g, 300).Name = "HORSE";
        Place(g, 300, 2);
        g.Play.World.Rooms[2].PassageKey = 200;
        g.Play.World.Rooms[4].PassageKey = 0;
        g.Play.Parsed.TypedVerb = "climb";
    }
    // Sets both passages at once, so one call serves the lever verbs in room 2 and the magic word
    // in room 4.
    void SetDestination(int room) {
        g.Play.World.Rooms[2].PassageDestination = static_cast<std::int16_t>(room);
        g.Play.World.Rooms[4].PassageDestination = static_cast<std::int16_t>(room);
    }
    TestGame t;
    Game& g = t.g;
};

// One way of trying a passage: the room to start from, the call to make, and the answer expected
// when the passage does not open. Name only labels a failed check.
struct VerbCase {
    const char* Name;
    void (*Run)(Game&);
    int Room;
    const char* Refusal;
};

// The verbs take different numbers of words; lambdas that capture nothing turn into plain function
// pointers and give them all one signature. The empty words stand for a sentence with no
// preposition and no second object.
const VerbCase kPassageVerbs[] = {
    {"TURN", [](Game& g) { TurnNoun(g, Word("LEVER"), Word(), Word()); }, 2,
     "Turning the lever doesn't seem to accomplish anything.\n"},
    {"PUSH", [](Game& g) { PushNoun(g, Word("LEVER"), Word(), Word()); }, 2,
     "The lever cleverly ignores your touch.\n"},
    {"PULL", [](Game& g) { PullNoun(g, Word("LEVER"), Word(), Word()); }, 2,
     "Pulling the lever doesn't seem to affect it any.\n"},
    {"PLAY", [](Game& g) { PlayNoun(g, Word("LEVER")); }, 2,
     "You play with the lever for a while. Nothing significant happens.\n"},
    {"CHANGE_LOCATIONS", [](Game& g) { ChangeLocationsNoun(g, Word("LEVER")); }, 2,
     "You climb the lever for a while. Nothing significant happens.\n"},
    {"MAGIC_WORD", [](Game& g) { SayMagicWord(g); }, 4,
     "\"CLIMB\" is a great word, but it doesn't seems to have any effect here.\n"},
};

// Adds a parameter, the destination number, to the Passages fixture, so each number runs as a test
// of its own on a fresh world.
class PassageToNowhere : public Passages, public ::testing::WithParamInterface<int> {};

// A destination that is no room must leave the player in place and give the verb's ordinary
// answer, the same as if there were no passage.
TEST_P(PassageToNowhere, StaysShutAndTheVerbAnswersAsWithoutOne) {
    SetDestination(GetParam());
    for (const VerbCase& v : kPassageVerbs) {
        t.ClearOutput();
        g.Play.World.State.CurrentRoom = static_cast<std::int16_t>(v.Room);
        // SayMagicWord writes the verb back in capitals, so it is set again for each case;
        // otherwise the "You climb the lever" answer would depend on the order of the table.
        g.Play.Parsed.TypedVerb = "climb";
        v.Run(g);
        EXPECT_EQ(g.Play.World.State.CurrentRoom, v.Room) << v.Name;
        EXPECT_EQ(t.Output(), v.Refusal) << v.Name;
    }
}

// 1 is the carried code, 6 and 150 lie past the last room, 1000 is worn.
INSTANTIATE_TEST_SUITE_P(NoRoom, PassageToNowhere, ::testing::Values(1, -3, 6, 150, 1000),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest does not accept a minus sign in a test name, so it is
                             // spelled out: -3 gives "ToMinus3", 150 gives "To150".
                             const int v = info.param;
                             return (v < 0 ? "ToMinus" : "To") + std::to_string(v < 0 ? -v : v);
                         });

// The counterpart of the test above: with room 3 as destination all six verbs move the player
// there, and write nothing while doing so. The start room is set each time because the verb before
// has moved the player to room 3.
TEST_F(Passages, ARealDestinationOpensForEveryVerb) {
    SetDestination(3);
    for (const VerbCase& v : kPassageVerbs) {
        t.ClearOutput();
        g.Play.World.State.CurrentRoom = static_cast<std::int16_t>(v.Room);
        v.Run(g);
        EXPECT_EQ(g.Play.World.State.CurrentRoom, 3) << v.Name;
        EXPECT_EQ(t.Output(), "") << v.Name;
    }
}

// The horse is made the key of room 2's passage. Pushing it only gets the pat on the head, while
// ChangeLocationsNoun goes through to room 3; the output holds the push's answer alone, as the
// passage adds none.
TEST_F(Passages, ACreatureOpensItOnlyForChangeLocations) {
    SetDestination(3);
    g.Play.World.Rooms[2].PassageKey = 300;
    PushNoun(g, Word("HORSE"), Word(), Word());
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    ChangeLocationsNoun(g, Word("HORSE"));
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 3);
    EXPECT_EQ(t.Output(), "The horse makes a pleasant sound as you pat it gently on the head.\n");
}

// The output is not cleared between the two turns, so finding the refusal just once shows that the
// worn lever (1000) was refused and the carried one (1) opened the passage silently.
TEST_F(Passages, AWornKeyOpensNothingACarriedOneDoes) {
    SetDestination(3);
    Place(g, 200, 1000);
    TurnNoun(g, Word("LEVER"), Word(), Word());
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    Place(g, 200, 1);
    TurnNoun(g, Word("LEVER"), Word(), Word());
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 3);
    EXPECT_EQ(t.Output(), "Turning the lever doesn't seem to accomplish anything.\n");
}

// The blanks around the word are dropped too, and the result is stored back in TypedVerb, not just
// printed. The player is in room 2, whose passage is keyed to the lever, so the answer is the
// refusal.
TEST_F(Passages, TheMagicWordIsEchoedInCapitals) {
    g.Play.Parsed.TypedVerb = "  plugh ";
    SayMagicWord(g);
    EXPECT_EQ(g.Play.Parsed.TypedVerb, "PLUGH");
    EXPECT_EQ(t.Output(),
              "\"PLUGH\" is a great word, but it doesn't seems to have any effect here.\n");
}

}  // namespace
}  // namespace yarne
