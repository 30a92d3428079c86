// Taking, wearing, dropping, putting, opening and locking: the state the
// verbs leave behind (locations, contents counts, placements, lock flags),
// which the transcripts show only through later listings.
#include <gtest/gtest.h>

#include "test_game.h"
#include "verbs/agreement.h"
#include "verbs/doors.h"
#include "verbs/put.h"
#include "verbs/taking.h"
#include "world/queries.h"
#include "world_builder.h"

namespace yarne {
namespace {

using namespace yarne::testing;

// Calls the verb functions directly on a small world built in memory and checks the records they
// leave, not just the text they print. The fixture builds that world afresh for each test, which
// then adjusts a few flags or sizes, fills in the sentence with Parsed and calls a verb with the
// same words. The words go in as arguments, while noun numbers and the failure flag travel through
// g.Play.Parsed. Locations share one range of numbers: 1 is carried, 2 the room, 202 the inside of
// the box. The last test needs no sentence and builds a world of its own.
class Objects : public ::testing::Test {
  protected:
    // Seven nouns and the troll all go into room 2 through Place, so that room's contents count
    // starts at 8; the counts expected below are reckoned from there.
    void SetUp() override {
        MakeWorld(g, 3, 206, 300);
        const char* names[] = {"COIN", "COIN", "BOX", "BAG", "TABLE", "KEY", "RING"};
        for (int n = 200; n <= 206; ++n) {
            Noun(g, n).Name = names[n - 200];
            Noun(g, n).Movable = true;
            Place(g, n, 2);
        }
        // The two coins share a name, so only the adjective and the number tell them apart.
        Noun(g, 200).Adjective = "GOLD";
        Noun(g, 201).Adjective = "SILVER";
        Creature(g, 300).Name = "TROLL";
        Place(g, 300, 2);
        g.Play.Parsed.TypedVerb = "get";
    }
    // A command as the parser leaves it: the words and their numbers.
    void Parsed(const char* verb, const char* noun, int nounNumber, const char* object = "",
                int objectNumber = 0) {
        g.Play.Parsed.TypedVerb = verb;
        g.Play.Parsed.Noun = noun;
        g.Play.Parsed.NounNumber = static_cast<std::int16_t>(nounNumber);
        g.Play.Parsed.Object = object;
        g.Play.Parsed.ObjectNumber = static_cast<std::int16_t>(objectNumber);
        // Cleared for each command, so that a true found afterwards was set by the verb just
        // called.
        g.Play.Parsed.CommandFailed = false;
    }
    std::int16_t RoomCount() const { return g.Play.World.Rooms[2].ContentsCount; }

    TestGame t;
    // Must stay below t: members are initialised in order of declaration, and this reference binds
    // to a part of t.
    Game& g = t.g;
};

// The box goes from room to hand to body and back, and each move must lower one count and raise
// another: the room's runs 8, 7, 7, 8 while CarriedCount goes to 1 and back, then WornCount does
// the same.
TEST_F(Objects, EveryMoveKeepsTheContentsCounts) {
    Parsed("get", "BOX", 202);
    TakeNoun(g, "BOX");
    EXPECT_EQ(g.Play.World.State.CarriedCount, 1);
    EXPECT_EQ(RoomCount(), 7);

    Noun(g, 202).Wearable = true;
    Parsed("wear", "BOX", 202);
    WearNoun(g, "BOX");
    EXPECT_EQ(g.Play.World.State.CarriedCount, 0);
    EXPECT_EQ(g.Play.World.State.WornCount, 1);

    Parsed("remove", "BOX", 202);
    DropNoun(g, "BOX");
    EXPECT_EQ(g.Play.World.State.WornCount, 0);
    EXPECT_EQ(RoomCount(), 8);

    // The box is open and has space for the key, size 10 against 1, so the put goes through. The
    // key then leaves the room's count, 8 to 7, and enters the box's, 0 to 1.
    Noun(g, 202).IsOpen = true;
    Noun(g, 202).Size = 10;
    Noun(g, 205).Size = 1;
    Parsed("put", "KEY", 205, "BOX", 202);
    PutNoun(g, "KEY", "IN", "BOX");
    EXPECT_EQ(Noun(g, 205).Location, 202);
    EXPECT_EQ(Noun(g, 202).ContentsCount, 1);
    EXPECT_EQ(RoomCount(), 7);
}

// The weight of 101 is what makes TakeNoun refuse; location and both counts must then stay as
// SetUp left them.
TEST_F(Objects, ARefusalChangesNothing) {
    Noun(g, 202).Weight = 101;
    Parsed("get", "BOX", 202);
    TakeNoun(g, "BOX");
    EXPECT_EQ(Noun(g, 202).Location, 2);
    EXPECT_EQ(g.Play.World.State.CarriedCount, 0);
    EXPECT_EQ(RoomCount(), 8);
}

// ALL stands for no single noun, hence number 0. All seven must come along, both coins and the
// ring with its synonym included, while the troll stays in room 2.
TEST_F(Objects, GetAllTakesEveryNounOfOneNameAndOnesKnownBySynonyms) {
    Noun(g, 206).MatchSynonyms = true;
    Noun(g, 206).Synonyms = " BAND ";
    Parsed("get", "ALL", 0);
    TakeAll(g);
    for (int n = 200; n <= 206; ++n) EXPECT_EQ(Noun(g, n).Location, 1) << n;
    EXPECT_EQ(g.Play.World.State.CarriedCount, 7);
    EXPECT_EQ(Creature(g, 300).Location, 2);

    Parsed("drop", "ALL", 0);
    DropAll(g);
    for (int n = 200; n <= 206; ++n) EXPECT_EQ(Noun(g, n).Location, 2) << n;
    EXPECT_EQ(g.Play.World.State.CarriedCount, 0);
}

TEST_F(Objects, TakingOrWearingAnAnchorFreesEverythingPlacedByIt) {
    for (int n : {200, 201}) {
        // Both coins are called COIN, so the number set here decides which of them PutNoun moves.
        Parsed("put", Noun(g, n).Name.str().c_str(), n, "TABLE", 204);
        PutNoun(g, "COIN", "UNDER", "TABLE");
        EXPECT_EQ(Noun(g, n).PositionText, "under the table");
        EXPECT_EQ(Noun(g, n).PositionAnchor, 204);
    }
    EXPECT_TRUE(Noun(g, 204).IsAnchor);

    // Once the table is worn nothing can be under it: both coins go back to the text "none" and
    // anchor 0, and the table loses its anchor flag.
    Noun(g, 204).Wearable = true;
    Parsed("wear", "TABLE", 204);
    WearNoun(g, "TABLE");
    for (int n : {200, 201}) {
        EXPECT_EQ(Noun(g, n).PositionText, "none") << n;
        EXPECT_EQ(Noun(g, n).PositionAnchor, 0) << n;
    }
    EXPECT_FALSE(Noun(g, 204).IsAnchor);
}

// "behind the sideboard" has 20 characters and is kept whole; "beside the chestofdrawers" would
// have 25, and its first 22 remain.
TEST_F(Objects, APositionTextIsCutAtTheWordLimit) {
    Noun(g, 204).Name = "SIDEBOARD";
    Parsed("put", "KEY", 205, "SIDEBOARD", 204);
    PutNoun(g, "KEY", "BEHIND", "SIDEBOARD");
    EXPECT_EQ(Noun(g, 205).PositionText, "behind the sideboard");
    Noun(g, 204).Name = "CHESTOFDRAWERS";
    Parsed("put", "RING", 206, "CHESTOFDRAWERS", 204);
    PutNoun(g, "RING", "BESIDE", "CHESTOFDRAWERS");
    EXPECT_EQ(Noun(g, 206).PositionText, "beside the chestofdraw");
}

TEST_F(Objects, PutNeverMakesAThingHoldItself) {
    // A bag inside a box, and a pouch sized to hold the box inside the bag.
    Noun(g, 202).IsOpen = true;
    // The bag's 50 is ample for the box's 10, so size is not what turns the box away from the bag;
    // the bag already being inside the box is.
    Noun(g, 202).Size = 10;
    Noun(g, 203).IsOpen = true;
    Noun(g, 203).Size = 50;
    Noun(g, 206).Size = 1;
    Place(g, 203, 202);
    Place(g, 206, 203);
    Parsed("put", "BOX", 202, "BAG", 203);
    PutNoun(g, "BOX", "IN", "BAG");
    Parsed("put", "BOX", 202, "RING", 206);
    PutNoun(g, "BOX", "NEAR", "RING");
    Parsed("put", "BOX", 202, "BAG", 203);
    PutNoun(g, "BOX", "BY", "BAG");
    // NEAR and BY put a thing into whatever holds its anchor. The ring is in the bag and the bag
    // in the box, so these two would also place the box within itself.
    EXPECT_EQ(t.Output(),
              "The box won't fit in the bag!\n"
              "The box won't fit in the bag near the ring.\n"
              "The box won't fit in the box by the bag.\n");
    EXPECT_EQ(Noun(g, 202).Location, 2);
    EXPECT_EQ(Noun(g, 203).Location, 202);
    // The ring's room is found through bag and box: 206, 203, 202, room 2. With the box inside the
    // bag that chain would never reach a room.
    EXPECT_EQ(OwnerRoom(g.Play.World, 206), 2);
}

// A size of 100 does not let the troll into the box, and the troll takes nothing in, but it can
// still serve as an anchor: the key ends up near it with PositionAnchor 300.
TEST_F(Objects, ACreatureIsNoContainerAndFitsNowhere) {
    Noun(g, 202).IsOpen = true;
    Noun(g, 202).Size = 100;
    Parsed("put", "TROLL", 300, "BOX", 202);
    PutNoun(g, "TROLL", "IN", "BOX");
    Parsed("put", "KEY", 205, "TROLL", 300);
    PutNoun(g, "KEY", "IN", "TROLL");
    Parsed("put", "KEY", 205, "TROLL", 300);
    PutNoun(g, "KEY", "NEAR", "TROLL");
    EXPECT_EQ(t.Output(),
              "The troll won't fit in the box!\n"
              "It is impossible to put the key in the troll\n"
              "The key is now near the troll.\n");
    EXPECT_EQ(Creature(g, 300).Location, 2);
    EXPECT_EQ(Noun(g, 205).PositionAnchor, 300);
}

TEST_F(Objects, OnlyUnlockAndLockWithoutWithAndPutWithoutAPlaceFailTheSentence) {
    Noun(g, 202).Closable = true;
    Parsed("open", "BOX", 202);
    OpenNoun(g, "BOX", "UNDER", "TABLE");
    EXPECT_FALSE(g.Play.Parsed.CommandFailed);
    Parsed("close", "BOX", 202);
    CloseNoun(g, "BOX");
    EXPECT_FALSE(g.Play.Parsed.CommandFailed);
    for (auto verb : {UnlockNoun, LockNoun}) {
        // Parsed resets the flag on each round, so LockNoun cannot pass on the failure UnlockNoun
        // left.
        Parsed("unlock", "BOX", 202);
        verb(g, "BOX", "", "");
        EXPECT_TRUE(g.Play.Parsed.CommandFailed);
    }
    Parsed("put", "KEY", 205);
    PutNoun(g, "KEY", "", "");
    EXPECT_TRUE(g.Play.Parsed.CommandFailed);
}

// One OPEN with the matching key, noun 205, must clear IsLocked as well as set IsOpen; no UNLOCK
// comes first.
TEST_F(Objects, OpeningWithTheKeyUnlocksAsWell) {
    NounRecord& box = Noun(g, 202);
    box.Closable = box.Lockable = box.IsLocked = true;
    box.Key = 205;
    Parsed("open", "BOX", 202, "KEY", 205);
    OpenNoun(g, "BOX", "WITH", "KEY");
    EXPECT_TRUE(box.IsOpen);
    EXPECT_FALSE(box.IsLocked);
}

// A lock without a key has Key 0, and a sentence without a tool has object number 0 too. Comparing
// just the two numbers would find them equal and open the box.
TEST_F(Objects, WithAndNoToolNeverMatchesAMissingKey) {
    NounRecord& box = Noun(g, 202);
    box.Closable = box.Lockable = box.IsLocked = true;
    box.Key = 0;
    Parsed("open", "BOX", 202);
    OpenNoun(g, "BOX", "WITH", "");
    EXPECT_EQ(t.Output(), "You need to unlock it first!\n");
    EXPECT_TRUE(box.IsLocked);
    EXPECT_FALSE(box.IsOpen);
}

TEST(Agreement, OnlyAPluralNounIsPlural) {
    TestGame t;
    MakeWorld(t.g, 3, 201, 300);
    Noun(t.g, 201).Plural = true;
    // Besides the singular noun 200 and creature 300, these numbers lie outside the nouns 200 and
    // 201, some far outside or negative, so the number must be checked before a noun record is
    // read.
    for (int n : {0, 1, 2, 200, 300, 301, 1000, -5, 30000})
        EXPECT_STREQ(IsAre(t.g.Play.World, n), "is") << n;
    EXPECT_STREQ(IsAre(t.g.Play.World, 201), "are");
    EXPECT_STREQ(ItThem(t.g.Play.World, 200), "it");
    EXPECT_STREQ(ItThem(t.g.Play.World, 201), "them");
    EXPECT_STREQ(ItThem(t.g.Play.World, 300), "it");
}

}  // namespace
}  // namespace yarne
