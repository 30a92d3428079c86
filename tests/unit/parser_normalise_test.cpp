// Rewriting the typed line, the addressee, and the word utilities.
#include <gtest/gtest.h>

#include <string>

#include "parser_fixture.h"

namespace yarne {
namespace {

using testing::ParserWorld;

// Runs typed lines through the clean-up routines and compares the complete resulting text, so
// stray blanks count as much as words do. NormaliseInput rewrites a Line in place, and the tests
// run it before ExtractAddressee, which then meets the word AND where a comma was typed.
// ExtractAddressee cuts a leading name off that same Line and stores its number and name in the
// parsed command. The helpers for single words are checked directly, without a world.
struct RewriteCase {
    const char* Typed;
    const char* Expected;
};

TEST(ParserNormalise, RewritesPunctuationAndPhrases) {
    // Both separators turn into AND with one blank on either side, and what doubles up is folded:
    // a comma followed by THEN gives a single AND, and so do two commas in a row. Runs of blanks
    // shrink to one, but one blank at either end of the line survives.
    const RewriteCase cases[] = {
        {"GET LAMP,SWORD", "GET LAMP AND SWORD"},
        {"GET LAMP;SWORD", "GET LAMP AND SWORD"},
        {"GET LAMP, THEN GO NORTH", "GET LAMP AND GO NORTH"},
        {"DROP ALL,,KEY", "DROP ALL AND KEY"},
        {"PUT COIN IN TO SLOT", "PUT COIN INTO SLOT"},
        {"SIT NEAR BY FIRE", "SIT BY FIRE"},
        {"STAND NEXT TO TREE", "STAND NEAR TREE"},
        {"GO     NORTH   ", "GO NORTH "},
        {" AND THEN GO", " AND GO"},
        // The phrases need a blank on both sides: not rewritten at the ends.
        {"IN TO BOX", "IN TO BOX"},
        {"WALK NEXT TO", "WALK NEXT TO"},
        {"GET LAMP THEN", "GET LAMP THEN"},
    };
    for (const auto& c : cases) {
        Line line(c.Typed);
        NormaliseInput(line);
        EXPECT_EQ(line.str(), c.Expected) << c.Typed;
    }
}

TEST(ParserNormalise, LineGrownPastEightyCharactersIsCut) {
    // 78 characters; the first comma's rewrite pushes the second one out.
    const std::string typed = "A," + std::string(74, 'B') + ",C";
    ASSERT_EQ(typed.size(), 78u);
    Line line(typed);
    NormaliseInput(line);
    // The first comma becomes AND with its blanks, four characters more than before, so 78 grows
    // to 82 and the last two, the comma and C, drop off at 80. What remains is 6 + 74 = 80
    // characters with no second comma to rewrite.
    EXPECT_EQ(line.str(), "A AND " + std::string(74, 'B'));
}

TEST(ParserNormalise, ReplaceAllSearchesFromTheStartAndCanLowerTheReplacement) {
    Line line("HELLO $NAME$, BYE $NAME$");
    ReplaceAll("$NAME$", "GUARD", line, true);
    EXPECT_EQ(line.str(), "HELLO guard, BYE guard");

    // The search starts again from the front after a replacement: AAAA, AAA, AA, A. Going on
    // behind the replaced text would end at AA.
    Line shrinking("AAAA");
    ReplaceAll("AA", "A", shrinking, false);
    EXPECT_EQ(shrinking.str(), "A");

    Line untouched("NOTHING HERE");
    ReplaceAll("XYZ", "Q", untouched, false);
    EXPECT_EQ(untouched.str(), "NOTHING HERE");

    // 79 X and ZZZ would make 82 characters; the line holds 80, so one Z stays.
    Line full(std::string(79, 'X') + "Y");
    ReplaceAll("Y", "ZZZ", full, false);
    EXPECT_EQ(full.str(), std::string(79, 'X') + "Z");
}

TEST(ParserNormalise, AddresseeIsTakenFromALeadingCreatureName) {
    ParserWorld t;
    const int guard = t.AddCreature("GUARD", "BURLY");
    t.AddCreature("ROBOT", "", 2, " DROID ");
    t.AddNoun("LAMP", "BRASS");

    struct Case {
        const char* Typed;
        int Addressee;
        const char* Name;
        // Cutting a word off appends a blank. The rest therefore ends in one blank after EVERYONE
        // SIT, but in two where AND was cut as well.
        const char* Rest;
    } cases[] = {
        {"GUARD, GIVE ME THE KEY", guard, "Guard", " GIVE ME THE KEY  "},
        {"EVERYBODY, SIT", kEveryone, "Everybody", " SIT  "},
        {"EVERYONE SIT", kEveryone, "Everyone", " SIT "},
        {"ANYONE, HELP", kAnyone, "Anyone", " HELP  "},
        {"ANYBODY", kAnyone, "Anybody", " "},
        {"DROID, WAIT", guard + 1, "Droid", " WAIT  "},
        // A creature known by synonyms only is not found by its name.
        {"ROBOT, WAIT", 0, "", "ROBOT AND WAIT"},
        {"OPEN DOOR", 0, "", "OPEN DOOR"},
        {"LAMP, GO", 0, "", "LAMP AND GO"},
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        // Stale values show that both fields are also written when nobody is addressed.
        t.g.Play.Parsed.Addressee = 999;
        t.g.Play.Parsed.AddresseeName = "Stale";
        Line line(c.Typed);
        NormaliseInput(line);
        ExtractAddressee(t.g, line);
        EXPECT_EQ(t.g.Play.Parsed.Addressee, c.Addressee) << c.Typed;
        EXPECT_EQ(t.g.Play.Parsed.AddresseeName.str(), c.Name) << c.Typed;
        EXPECT_EQ(line.str(), c.Rest) << c.Typed;
    }
}

// An empty object word whose number still names a creature (a redirection
// can leave one) is what an empty first word matches: the line is addressed
// to that creature, under an empty name.
TEST(ParserNormalise, AnEmptyWordMatchesAStaleEmptyObject) {
    ParserWorld t;
    const int guard = t.AddCreature("GUARD", "BURLY");
    t.g.Play.Parsed.Object = "";
    t.g.Play.Parsed.ObjectNumber = static_cast<std::int16_t>(guard);
    // FirstWord gives an empty word for inputs like these, and that equals the empty Object.
    for (const char* typed : {"", "   ", "..."}) {
        Line line(typed);
        NormaliseInput(line);
        ExtractAddressee(t.g, line);
        EXPECT_EQ(t.g.Play.Parsed.Addressee, guard) << typed;
        EXPECT_EQ(t.g.Play.Parsed.AddresseeName.str(), "") << typed;
    }
}

TEST(ParserNormalise, TrimUpperFirstWordAndRestAfterFirstWord) {
    EXPECT_EQ(TrimUpper("  get lamp  "), "GET LAMP");
    EXPECT_EQ(TrimUpper("   "), "");
    EXPECT_EQ(TrimUpper("a-z{}"), "A-Z{}");

    EXPECT_EQ(FirstWord("...HELLO,WORLD").str(), "HELLO");
    EXPECT_EQ(FirstWord("DON'T").str(), "DON");
    EXPECT_EQ(FirstWord(" ,.- ").str(), "");
    EXPECT_EQ(FirstWord("A[B]_Z ").str(), "A[B]_Z");  // 91 to 96 are word characters
    EXPECT_EQ(FirstWord(std::string(30, 'Q')).str(), std::string(22, 'Q'));

    EXPECT_EQ(RestAfterFirstWord("GET LAMP").str(), " LAMP ");
    EXPECT_EQ(RestAfterFirstWord("  ").str(), " ");
    // A word stops at 22 characters, so A to V are cut and W starts the rest.
    EXPECT_EQ(RestAfterFirstWord("ABCDEFGHIJKLMNOPQRSTUVWXY Z").str(), "WXY Z ");
    EXPECT_EQ(RestAfterFirstWord(std::string(80, 'A') + "").str(), std::string(80 - 22, 'A') + " ");
}

TEST(ParserNormalise, WordClasses) {
    // Only upper case matches: the lower-case article is in no class, so callers have to convert
    // the word first.
    struct Case {
        const char* Word;
        bool Noise;
        bool Preposition;
        bool NeedsObject;
    } cases[] = {
        {"THE", true, false, false},    {"PLEASE", true, false, false},
        {"NOW", true, false, false},    {"A", true, false, false},
        {"AN", true, false, false},     {"ITS", true, false, false},
        {"MY", true, false, false},     {"THEN", false, false, false},
        {"ANY", false, true, false},    {"UP", false, true, false},
        {"INTO", false, true, false},   {"TO", false, true, false},
        {"THRU", false, true, false},   {"AND", false, false, false},
        {"OUT", false, false, false},   {"FIRE", false, false, true},
        {"PUT", false, false, true},    {"TELL", false, false, true},
        {"ASK", false, false, true},    {"LOCK", false, false, true},
        {"UNLOCK", false, false, true}, {"GET", false, false, false},
        {"the", false, false, false},   {"", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNoiseWord(c.Word), c.Noise) << c.Word;
        EXPECT_EQ(IsPreposition(c.Word), c.Preposition) << c.Word;
        EXPECT_EQ(NeedsPrepositionAndObject(c.Word), c.NeedsObject) << c.Word;
    }
}

}  // namespace
}  // namespace yarne
