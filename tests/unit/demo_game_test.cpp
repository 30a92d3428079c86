// The demo game's source holds together: every number it uses names
// something that exists, and every message it declares is shown somewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "builder/source.h"
#include "state/tokens.h"
#include "texts/description.h"

namespace yarne::build {
namespace {

// Parses the demo game's source and cross-checks the resulting tables against each other. The
// fixture loads the game afresh for each test, and its range helpers decide which numbers name a
// room, noun or creature. Parse errors are reported as test failures, yet the game is still
// returned, so the checks run on whatever was parsed.
GameData LoadDemo() {
    // Three parent_path calls strip the file name, "unit" and "tests", leaving the folder that
    // holds "games".
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                      "games" / "lantern" / "lantern.src";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    BuildResult r = ParseSource(text.str(), path.string());
    for (const auto& e : r.Errors) ADD_FAILURE() << e.ToString();
    return r.Game;
}

struct Demo : ::testing::Test {
    GameData g = LoadDemo();

    // The range tests must come first: they keep the index n - kFirstRoom inside Rooms. A slot
    // named "none" counts as no room.
    bool IsRoom(int n) const {
        return n >= kFirstRoom && n <= g.LastRoom && g.Rooms[n - kFirstRoom].Name != "none";
    }
    bool IsNoun(int n) const { return n >= kFirstNoun && n <= g.LastNoun; }
    bool IsCreature(int n) const { return n >= kFirstCreature && n <= g.LastCreature; }
    bool IsPlace(int n) const {
        return n == kCarried || n == kWorn || IsRoom(n) || IsNoun(n) || IsCreature(n);
    }
};

TEST_F(Demo, EveryNumberNamesSomethingThatExists) {
    EXPECT_EQ(g.BaseName, "LANTERN");
    EXPECT_TRUE(IsRoom(g.StartRoom));
    EXPECT_TRUE(IsRoom(g.TreasureRoom));
    EXPECT_TRUE(g.Title && g.Instructions && g.Intro);
    for (std::size_t i = 0; i < g.Rooms.size(); ++i) {
        const RoomRecord& r = g.Rooms[i];
        SCOPED_TRACE(r.Name.str());
        for (auto exit : r.Exits) EXPECT_TRUE(exit == 0 || IsRoom(exit));
        EXPECT_TRUE(r.PassageDestination == 0 || IsRoom(r.PassageDestination));
        EXPECT_TRUE(r.PassageKey == 0 || IsNoun(r.PassageKey));
        EXPECT_TRUE(g.RoomTexts[i][kRoomDescription]) << "no description";
    }
    for (std::size_t i = 0; i < g.Nouns.size(); ++i) {
        const NounRecord& n = g.Nouns[i];
        SCOPED_TRACE(n.Name.str());
        EXPECT_TRUE(IsPlace(n.Location));
        EXPECT_TRUE(n.Key == 0 || IsNoun(n.Key));
        EXPECT_TRUE(g.NounTexts[i][kNounDescription]) << "no description";
        // This holds both ways, while the turn text below is optional for a turnable noun.
        EXPECT_EQ(g.NounTexts[i][kNounText].has_value(), n.Readable);
        EXPECT_TRUE(!g.NounTexts[i][kNounTurn] || n.Turnable);
    }
    for (std::size_t i = 0; i < g.Creatures.size(); ++i) {
        const CreatureRecord& c = g.Creatures[i];
        SCOPED_TRACE(c.Name.str());
        EXPECT_TRUE(IsRoom(c.Location));
        EXPECT_TRUE(c.Weapon == 0 || IsNoun(c.Weapon));
        EXPECT_TRUE(g.CreatureTexts[i]) << "no description";
    }
}

TEST_F(Demo, EveryMessageIsShownAndEveryShownMessageExists) {
    std::set<int> shown;
    for (const CommandEntry& e : g.Entries) {
        if (e.TargetSlot >= 2000) continue;
        // Codes and their parameters share one array, so each step skips the parameters too: a
        // code with 2 parameters at k = 0 leads to k = 3. Otherwise a parameter would be read as a
        // code.
        for (int k = 0; k < kTokenWords;) {
            const int code = e.Tokens[k];
            // Fatal checks, because code indexes Tokens() below.
            ASSERT_GE(code, 0);
            ASSERT_LE(code, kLastTokenCode);
            if (code == 133 && k + 1 < kTokenWords) shown.insert(e.Tokens[k + 1]);
            k += 1 + Tokens()[code].Params;
        }
    }
    for (int m = 1; m <= kMessageCount; ++m) {
        SCOPED_TRACE(m);
        // Fails for a message declared but not shown, and for one shown but not declared.
        EXPECT_EQ(g.Messages[m].has_value(), shown.count(m) > 0);
    }
    // Without this, a game with no entries and no messages would pass the loop above.
    EXPECT_GE(g.Entries.size(), 30u);
}

}  // namespace
}  // namespace yarne::build
