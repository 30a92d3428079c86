// Creatures and death: the state the creature phase, the fighting verbs and a
// resurrection leave behind, which the transcripts show only through later
// turns.
#include <gtest/gtest.h>

#include <string>

#include "creatures/combat.h"
#include "creatures/hostility.h"
#include "test_game.h"
#include "turn/death.h"
#include "world/queries.h"
#include "world_builder.h"

namespace yarne {
namespace {

using namespace yarne::testing;

class Creatures : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeWorld(g, 3, 202, 301);
        Noun(g, 200).Name = "GUN";
        Noun(g, 200).CanShoot = true;
        Noun(g, 200).Shots = 2;
        Place(g, 200, kCarried);
        Noun(g, 201).Name = "AXE";
        Place(g, 201, kCarried);
        Noun(g, 202).Name = "BOX";
        Place(g, 202, 2);
        Creature(g, 300).Name = "TROLL";
        Creature(g, 300).Hostile = true;
        Creature(g, 300).ProvocationLimit = 99;
        Creature(g, 300).Weapon = 200;
        Place(g, 300, 2);
        Creature(g, 301).Name = "OGRE";
        Creature(g, 301).Hostile = true;
        Creature(g, 301).ProvocationLimit = 99;
        Creature(g, 301).Weapon = 201;
        Place(g, 301, 2);
        g.Play.Parsed.TypedVerb = "throw";
    }
    CreatureRecord& Troll() { return Creature(g, 300); }

    TestGame t;
    Game& g = t.g;
};

TEST_F(Creatures, AProvokedAttackClearsTheProvocationsButNotTheAnger) {
    Troll().Provocations = 99;
    Troll().Patience = 9;
    Troll().Anger = 4;
    CreaturePhase(g);
    EXPECT_TRUE(g.Play.World.State.PlayerDead);
    EXPECT_EQ(Troll().Provocations, 0);
    EXPECT_EQ(Troll().Anger, 4);
}

TEST_F(Creatures, ACountdownAttackClearsTheAngerButNotTheProvocations) {
    Troll().Provocations = 5;
    Troll().Patience = 3;
    Troll().Anger = 2;
    CreaturePhase(g);
    EXPECT_TRUE(g.Play.World.State.PlayerDead);
    EXPECT_EQ(Troll().Anger, 0);
    EXPECT_EQ(Troll().Provocations, 5);
}

TEST_F(Creatures, OnlyACreatureStandingInTheRoomCountsDown) {
    Troll().Patience = 9;
    CreaturePhase(g);
    EXPECT_EQ(Troll().Anger, 1);
    Place(g, 300, 202);  // with the box, not in the room itself
    CreaturePhase(g);
    EXPECT_EQ(Troll().Anger, 0);
    Place(g, 300, 2);
    Troll().Hostile = false;
    Troll().Anger = 5;
    CreaturePhase(g);
    EXPECT_EQ(Troll().Anger, 0);
    EXPECT_FALSE(g.Play.World.State.PlayerDead);
}

TEST_F(Creatures, AnAngerAtTheTopOfItsRangeStillAttacks) {
    Troll().Patience = 32767;
    Troll().Anger = 32767;
    CreaturePhase(g);
    EXPECT_TRUE(g.Play.World.State.PlayerDead);
    EXPECT_EQ(Troll().Anger, 0);
}

// A vanished creature only loses its location: the room's count stays as it
// was, so it can never drop below what the room really holds.
TEST_F(Creatures, AVanishedCreatureLeavesTheRoomCountAlone) {
    const std::int16_t before = g.Play.World.Rooms[2].ContentsCount;
    Fire(g, "TROLL", "WITH", "GUN");
    EXPECT_EQ(Troll().Location, 0);
    EXPECT_EQ(Noun(g, 200).Shots, 1);
    EXPECT_EQ(g.Play.World.Rooms[2].ContentsCount, before);

    ThrowNoun(g, "AXE", "AT", "OGRE");
    EXPECT_EQ(Creature(g, 301).Location, 0);
    EXPECT_EQ(Noun(g, 201).Location, 2);
    EXPECT_EQ(g.Play.World.Rooms[2].ContentsCount, before + 1);  // the axe
    EXPECT_EQ(g.Play.World.State.CarriedCount, 1);
}

TEST_F(Creatures, AThrownThingKeepsTheCounts) {
    Noun(g, 202).IsOpen = true;
    ThrowNoun(g, "AXE", "INTO", "BOX");
    EXPECT_EQ(Noun(g, 201).Location, 202);
    EXPECT_EQ(Noun(g, 202).ContentsCount, 1);
    EXPECT_EQ(g.Play.World.State.CarriedCount, 1);
}

// --- Death ---

struct DeathCase {
    int Life;
    const char* Answer;
    const char* Question;  // "" when none is asked
    bool StaysDead;
    int LifeAfter;
};

class Death : public ::testing::TestWithParam<DeathCase> {};

TEST_P(Death, AnswersAndLives) {
    const DeathCase& c = GetParam();
    TestGame t(std::string(c.Answer) + "\r");
    Game& g = t.g;
    MakeWorld(g, 3, 199);
    g.Play.World.State.CurrentRoom = 3;
    g.Play.World.State.CurrentLife = static_cast<std::int16_t>(c.Life);
    g.Play.World.State.PlayerDead = true;
    g.Turn.MoreSentences = true;
    HandleDeath(g);
    const std::string out = t.Output();
    EXPECT_EQ(g.Play.World.State.PlayerDead, c.StaysDead);
    EXPECT_EQ(g.Play.World.State.CurrentLife, c.LifeAfter);
    EXPECT_EQ(g.Play.World.State.CurrentRoom, c.StaysDead ? 3 : 2);
    EXPECT_EQ(g.Play.World.State.FirstCommandPending, !c.StaysDead);
    EXPECT_FALSE(g.Turn.MoreSentences);
    if (*c.Question)
        EXPECT_NE(out.find(c.Question), std::string::npos) << out;
    else
        EXPECT_EQ(out.find("resurrected"), std::string::npos) << out;
}

constexpr const char* kFirst = "\nWould you like me try to get you resurrected?.... ";
constexpr const char* kAgain = "\nWould you like me try to get you resurrected again?.... ";

INSTANTIATE_TEST_SUITE_P(
    Creatures, Death,
    ::testing::Values(DeathCase{1, "YES", kFirst, false, 2}, DeathCase{1, "NO", kFirst, true, 1},
                      DeathCase{1, "", kFirst, true, 1}, DeathCase{2, "Y", kAgain, false, 3},
                      DeathCase{2, "NAY", kAgain, true, 2}, DeathCase{3, "YUP", kAgain, false, 4},
                      DeathCase{4, "YES", "", true, 4}, DeathCase{9, "YES", "", true, 9},
                      // A life count below 1 (an edited saved game) is a first life.
                      DeathCase{0, "YES", kFirst, false, 1}),
    // "Life1Answer_YES", "Life2AnswerEmpty"...
    [](const ::testing::TestParamInfo<DeathCase>& info) {
        std::string name = "Life" + std::to_string(info.param.Life) + "Answer";
        name += *info.param.Answer ? std::string("_") + info.param.Answer : "Empty";
        return name;
    });

}  // namespace
}  // namespace yarne

namespace yarne {
namespace {

using namespace yarne::testing;

// Only a room can be the treasure room: with none set (0) things that are
// nowhere do not score, and a noun number is no treasure room either.
TEST(TreasureRoom, OnlyARoomScoresWhatLiesThere) {
    TestGame t;
    Game& g = t.g;
    MakeWorld(g, 3, 201);
    Noun(g, 200).Points = 40;  // nowhere
    Noun(g, 201).Points = 7;
    Place(g, 201, 200);  // inside the closed noun 200
    for (int room : {0, 200, 1000, 4}) {
        g.Play.World.State.TreasureRoom = static_cast<std::int16_t>(room);
        EXPECT_EQ(TotalScore(g.Play.World), 0) << room;
    }
    Place(g, 200, 3);
    g.Play.World.State.TreasureRoom = 3;
    EXPECT_EQ(TotalScore(g.Play.World), 40);
}

}  // namespace
}  // namespace yarne
