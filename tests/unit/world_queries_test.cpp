/*
 * Builds a small world in memory and checks what the location queries say of it. A thing's
 * location may be a room, kCarried, kWorn, or the number of a noun or creature that holds it, so
 * the queries have to follow a chain of holders. EffectiveLocation and IsPresent stop at a closed
 * container, while OwnerRoom and the carried sums go through it. A second, table-driven suite
 * moves one lamp about to check when a room is lit.
 */
#include <gtest/gtest.h>

#include "test_game.h"
#include "world/queries.h"
#include "world_builder.h"

namespace yarne {
namespace {

using namespace yarne::testing;

class WorldQueries : public ::testing::Test {
  protected:
    void SetUp() override { MakeWorld(g, 5, 206, 301); }
    // The order of these members matters: g refers into t and w into g, and members are
    // initialized in the order they are declared.
    TestGame t;
    Game& g = t.g;
    World& w = g.Play.World;
};

// With the box closed the walk from the coin stops at 201; once it is open the walk runs 202, 201,
// 200 and ends at room 3.
TEST_F(WorldQueries, EffectiveLocationLooksThroughOpenContainersOnly) {
    Place(g, 200, 3);    // table in room 3
    Place(g, 201, 200);  // box on the table
    Place(g, 202, 201);  // coin in the box
    Noun(g, 200).IsOpen = true;
    EXPECT_EQ(EffectiveLocation(w, 202), 201);  // box closed
    Noun(g, 201).IsOpen = true;
    EXPECT_EQ(EffectiveLocation(w, 202), 3);
    EXPECT_EQ(EffectiveLocation(w, 0), 0);
}

// Room 2 counts as here and room 3 does not. OwnerRoom finds that 204 is carried even while the
// closed bag hides it.
TEST_F(WorldQueries, PresenceCountsCarriedWornAndHere) {
    Place(g, 200, kCarried);
    Place(g, 201, kWorn);
    Place(g, 202, 2);
    Place(g, 203, 3);
    Place(g, 204, 200);  // in a closed carried bag
    EXPECT_TRUE(IsPresent(w, 200));
    EXPECT_TRUE(IsPresent(w, 201));
    EXPECT_TRUE(IsPresent(w, 202));
    EXPECT_FALSE(IsPresent(w, 203));
    EXPECT_FALSE(IsPresent(w, 204));
    EXPECT_EQ(OwnerRoom(w, 204), kCarried);
    Noun(g, 200).IsOpen = true;
    EXPECT_TRUE(IsPresent(w, 204));
}

// The creature stands in room 2, yet what it holds is not present, because EffectiveLocation stops
// at 300. OwnerRoom goes on to the room, and gives back unchanged a number that has no holder,
// such as 1000 or 4.
TEST_F(WorldQueries, AThingHeldByACreatureIsWithTheCreature) {
    Place(g, 300, 2);
    Place(g, 200, 300);
    EXPECT_EQ(EffectiveLocation(w, 200), 300);
    EXPECT_FALSE(IsPresent(w, 200));
    EXPECT_EQ(OwnerRoom(w, 200), 2);
    EXPECT_EQ(OwnerRoom(w, 1000), 1000);
    EXPECT_EQ(OwnerRoom(w, 4), 4);
}

// Nouns 200 and 201 hold each other and 202 holds itself, all open, so no closed lid ends the
// walk. Either noun of the pair will do as the answer.
TEST_F(WorldQueries, ContainersInsideEachOtherDoNotLoopForEver) {
    Noun(g, 200).Location = 201;
    Noun(g, 201).Location = 200;
    Noun(g, 200).IsOpen = true;
    Noun(g, 201).IsOpen = true;
    Noun(g, 202).Location = 202;
    Noun(g, 202).IsOpen = true;
    std::int16_t loc = EffectiveLocation(w, 200);
    EXPECT_TRUE(loc == 200 || loc == 201);
    EXPECT_FALSE(IsPresent(w, 202));
    OwnerRoom(w, 202);  // ends
    CarriedWeight(w);
}

// The sums are 2 + 5 and 1 + 3; the weights of 100 would show at once if the worn thing or the one
// in room 2 were added.
TEST_F(WorldQueries, CarriedWeightAndSizeIncludeClosedContainersButNotWornThings) {
    Place(g, 200, kCarried);
    Place(g, 201, 200);
    Place(g, 202, kWorn);
    Place(g, 203, 2);
    Noun(g, 200).Weight = 2;
    Noun(g, 201).Weight = 5;
    Noun(g, 202).Weight = 100;
    Noun(g, 203).Weight = 100;
    Noun(g, 200).Size = 1;
    Noun(g, 201).Size = 3;
    EXPECT_EQ(CarriedWeight(w), 7);
    EXPECT_EQ(CarriedSize(w), 4);
}

// Only direct contents count: 203 lies in the carried 200, so it raises that noun's count and
// leaves CarriedCount at 1.
TEST_F(WorldQueries, ContentsCountsFollowEveryPlace) {
    Place(g, 200, kCarried);
    Place(g, 201, kWorn);
    Place(g, 202, 3);
    Place(g, 203, 200);
    Place(g, 204, 300);
    EXPECT_EQ(w.State.CarriedCount, 1);
    EXPECT_EQ(w.State.WornCount, 1);
    EXPECT_EQ(w.Rooms[3].ContentsCount, 1);
    EXPECT_EQ(Noun(g, 200).ContentsCount, 1);
    EXPECT_EQ(Creature(g, 300).ContentsCount, 1);
    AdjustContentsCount(w, 0, 5);
    AdjustContentsCount(w, 250, 5);  // no such noun
    AdjustContentsCount(w, 150, 5);  // no such room
    EXPECT_EQ(w.Rooms[3].ContentsCount, 1);
}

TEST_F(WorldQueries, AdjectivesAreLoweredAndASingleBlankIsNone) {
    Noun(g, 200).Adjective = "BRASS";
    Creature(g, 300).Adjective = "OLD";
    EXPECT_EQ(AdjectiveOf(w, 200), "brass");
    EXPECT_EQ(AdjectiveOf(w, 201), "");
    EXPECT_EQ(AdjectiveOf(w, 300), "old");
    EXPECT_EQ(AdjectiveOf(w, 3), "");
    EXPECT_EQ(AdjectiveOf(w, 299), "");
}

// Name becomes part of the test's name, so it must be unique and made of letters and digits.
struct LightCase {
    const char* Name;
    int Requirement;
    int LampLocation;
    bool LampOn;
    bool Lit;
};

class Light : public ::testing::TestWithParam<LightCase> {};

TEST_P(Light, DependsOnTheRoomsRequirement) {
    const LightCase& c = GetParam();
    TestGame t;
    MakeWorld(t.g, 5, 201);
    t.g.Play.World.Rooms[2].LightRequirement = static_cast<std::int16_t>(c.Requirement);
    NounRecord& lamp = Noun(t.g, 200);
    lamp.LightSource = true;
    lamp.IsOn = c.LampOn;
    Place(t.g, 200, c.LampLocation);
    EXPECT_EQ(IsLit(t.g.Play.World), c.Lit);
}

// A requirement of 0 or less is lit without a lamp. With 1, a lamp that is on must be carried or
// in the room; worn does not count. A noun's number asks for that noun, which serves even when
// off.
INSTANTIATE_TEST_SUITE_P(
    Rooms, Light,
    ::testing::Values(
        LightCase{"AlwaysLit", 0, 3, false, true}, LightCase{"NegativeIsLit", -4, 3, false, true},
        LightCase{"AnyLampCarried", 1, kCarried, true, true},
        LightCase{"AnyLampHere", 1, 2, true, true}, LightCase{"LampOff", 1, kCarried, false, false},
        LightCase{"LampWorn", 1, kWorn, true, false}, LightCase{"LampElsewhere", 1, 3, true, false},
        LightCase{"NamedNounCarriedOff", 200, kCarried, false, true},
        LightCase{"NamedNounWorn", 200, kWorn, true, false},
        LightCase{"NamedNounElsewhere", 200, 3, true, false},
        LightCase{"NamedNumberIsNoNoun", 250, kCarried, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace yarne
