// The tokeniser and the folding of the first word into a built-in verb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser_fixture.h"

namespace yarne {
namespace {

using testing::ParserWorld;

// Each test builds a ParserWorld, cuts a sentence with Tokenise, and checks the list, the parser
// state and the printed text it leaves. Tokenise fills a WordList whose words stand at positions 1
// to Count, with blank slots behind them. CanonicaliseVerb then rewrites the front of that list in
// place, returns whether the verb is known and puts what the player typed in Parsed.TypedVerb.
// Synonyms, room words, the current room and the previous verb all live in the world, so a test
// sets them before it folds.
std::vector<std::string> WordsOf(const WordList& w) {
    std::vector<std::string> out;
    for (int k = 1; k <= w.Count; ++k) out.push_back(w.W[k].str());
    return out;
}

// Looks past Count up to kMaxSentenceWords for leftovers. Taking the first of three words away
// moves the others to 1 and 2; a stale copy still in slot 3 would be invisible to WordsOf but is
// caught here.
bool TailIsEmpty(const WordList& w) {
    for (int k = w.Count + 1; k <= kMaxSentenceWords; ++k)
        if (!w.W[k].empty()) return false;
    return true;
}

// Noise is judged on whole words after cutting: ITS is dropped but IT'S stays, and the A inside
// A[B] is safe. Brackets, underscores and inner apostrophes belong to a word, while a hyphen parts
// two.
TEST(ParserTokenise, CutsWordsAndDropsNoise) {
    // Thirty letters against the 22 a word keeps: the other eight are dropped and do not start a
    // second word.
    const std::string longRun(30, 'W');
    struct Case {
        const char* Text;
        std::vector<std::string> Words;
    } cases[] = {
        {"GET LAMP", {"GET", "LAMP"}},
        {"  ,GET...THE   LAMP!! ", {"GET", "LAMP"}},
        {"DON'T PANIC", {"DON'T", "PANIC"}},
        {"'QUOTED' WORD", {"QUOTED'", "WORD"}},  // an apostrophe never starts a word
        {"IT'S ITS", {"IT'S"}},
        {"THE THE A AN MY NOW PLEASE", {}},
        {"PUT THE A KEY IN MY BOX", {"PUT", "KEY", "IN", "BOX"}},
        {"A[B] X_Y Z", {"A[B]", "X_Y", "Z"}},
        {"GO-NORTH", {"GO", "NORTH"}},
        {"", {}},
        {longRun.c_str(), {std::string(22, 'W')}},
    };
    for (const auto& c : cases) {
        // A new world for each case, so a failure flag or message from one sentence cannot show up
        // in the next.
        ParserWorld t;
        WordList w = Tokenise(t.g, c.Text);
        EXPECT_EQ(WordsOf(w), c.Words) << c.Text;
        EXPECT_TRUE(TailIsEmpty(w)) << c.Text;
        EXPECT_FALSE(t.g.Play.Parsed.CommandFailed) << c.Text;
        EXPECT_EQ(t.Output(), "") << c.Text;
    }
}

TEST(ParserTokenise, TwelveWordsPassThirteenFail) {
    {
        ParserWorld t;
        // Twelve words exactly. The separators at the end must not count as the start of a
        // thirteenth.
        WordList w = Tokenise(t.g, "A B C D E F G H I J K L ,. ");
        EXPECT_FALSE(t.g.Play.Parsed.CommandFailed);
        EXPECT_EQ(t.Output(), "");
        // Noise words count toward the limit and are removed afterwards.
        EXPECT_EQ(WordsOf(w), (std::vector<std::string>{"B", "C", "D", "E", "F", "G", "H", "I", "J",
                                                        "K", "L"}));
    }
    {
        ParserWorld t;
        // The first twelve words are kept and W13 is lost. THE, tenth but one, then goes as noise,
        // so the count is 12 - 1 = 11 and W12 slides from slot 12 to slot 11.
        WordList w = Tokenise(t.g, "W1 W2 W3 W4 W5 W6 W7 W8 W9 W10 THE W12 W13");
        EXPECT_TRUE(t.g.Play.Parsed.CommandFailed);
        EXPECT_EQ(t.Output(), "Too many words in sentence\n");
        EXPECT_EQ(w.Count, 11);
        EXPECT_EQ(w.W[11].str(), "W12");
        EXPECT_TRUE(TailIsEmpty(w));
    }
}

TEST(ParserTokenise, RemoveWordShiftsDownAndIgnoresPositionsOutsideTheList) {
    ParserWorld t;
    WordList w = Tokenise(t.g, "ONE TWO THREE");
    RemoveWord(w, 1);
    EXPECT_EQ(WordsOf(w), (std::vector<std::string>{"TWO", "THREE"}));
    // Two words are left, so 3 is just past the end, 0 is before the first word and 13 is beyond
    // the longest sentence. None of them may change the list or its count.
    RemoveWord(w, 3);
    RemoveWord(w, 0);
    RemoveWord(w, 13);
    EXPECT_EQ(WordsOf(w), (std::vector<std::string>{"TWO", "THREE"}));
    // The last word has nothing behind it to shift down, so its slot has to be blanked outright.
    RemoveWord(w, 2);
    EXPECT_EQ(WordsOf(w), (std::vector<std::string>{"TWO"}));
    EXPECT_TRUE(TailIsEmpty(w));
    // Reading outside the list gives an empty word, so a caller may ask for a position without
    // checking Count first.
    EXPECT_EQ(WordAt(w, 13).str(), "");
    EXPECT_EQ(WordAt(w, -1).str(), "");
}

// Typed is in lower case and may be a phrase of two words. A single blank there means that the
// first word was unknown and no previous verb stood in for it.
struct FoldCase {
    const char* Sentence;
    const char* Words;  // the list afterwards, blank-separated
    const char* Typed;
    bool Known;
};

std::string Joined(const WordList& w) {
    std::string s;
    for (int k = 1; k <= w.Count; ++k) s += (k > 1 ? " " : "") + w.W[k].str();
    return s;
}

// All rows share one world. A row with an unknown word still expects a blank Typed after rows with
// known verbs, so folding must not itself store a new PreviousVerb.
void CheckFolds(ParserWorld& t, const std::vector<FoldCase>& cases) {
    for (const auto& c : cases) {
        WordList w = Tokenise(t.g, c.Sentence);
        EXPECT_EQ(CanonicaliseVerb(t.g, w), c.Known) << c.Sentence;
        EXPECT_EQ(Joined(w), c.Words) << c.Sentence;
        EXPECT_EQ(t.g.Play.Parsed.TypedVerb.str(), c.Typed) << c.Sentence;
        EXPECT_TRUE(TailIsEmpty(w)) << c.Sentence;
    }
}

// Phrases are tried on the first two words before single words: PICK UP THE LAMP loses THE in
// Tokenise, then PICK UP becomes GET, giving GET LAMP. PICK alone is no verb. PUT LAMP IN BOX
// stays whole because IN is not the second word.
TEST(ParserCanonicalise, AbbreviationsAndBuiltInSynonyms) {
    ParserWorld t;
    // Typed can differ from the keys pressed: LOOK IN and L AT both report "look at", and GO IN
    // reports "go into". The last row shows that matching is case-sensitive, so the sentence must
    // already be in capitals.
    CheckFolds(t, {
                      {"N", "NORTH", "north", true},
                      {"S", "SOUTH", "south", true},
                      {"E", "EAST", "east", true},
                      {"W", "WEST", "west", true},
                      {"U", "UP", "up", true},
                      {"D", "DOWN", "down", true},
                      {"I", "INVENTORY", "inventory", true},
                      {"H", "HELP", "help", true},
                      {"Q", "QUIT", "quit", true},
                      {"X", "X", " ", false},
                      {"NE", "NORTHEAST", "northeast", true},
                      {"NW", "NORTHWEST", "northwest", true},
                      {"SE", "SOUTHEAST", "southeast", true},
                      {"SW", "SOUTHWEST", "southwest", true},
                      {"EX LAMP", "EXAMINE LAMP", "examine", true},
                      {"EXT LAMP", "EXTINGUISH LAMP", "extinguish", true},
                      {"LEAVE", "EXIT", "exit", true},
                      {"PICK UP THE LAMP", "GET LAMP", "pick up", true},
                      {"PICK LAMP", "PICK LAMP", " ", false},
                      {"TAKE OFF COAT", "REMOVE COAT", "take off", true},
                      {"TAKE COAT", "GET COAT", "take", true},
                      {"GET COAT", "GET COAT", "get", true},
                      {"CAST NET", "THROW NET", "cast", true},
                      {"DUMP NET", "THROW NET", "dump", true},
                      {"SHOUT", "YELL", "shout", true},
                      {"INSPECT BOX", "EXAMINE BOX", "inspect", true},
                      {"CHECK BOX", "EXAMINE BOX", "check", true},
                      {"KILL TROLL", "ATTACK TROLL", "kill", true},
                      {"HIT TROLL", "ATTACK TROLL", "hit", true},
                      {"FIGHT TROLL", "ATTACK TROLL", "fight", true},
                      {"TOUCH BOX", "PUSH BOX", "touch", true},
                      {"SHOOT GUN", "FIRE GUN", "shoot", true},
                      {"FIRE GUN", "FIRE GUN", "fire", true},
                      {"SHUT DOOR", "CLOSE DOOR", "shut", true},
                      {"LOOK IN BOX", "EXAMINE BOX", "look at", true},
                      {"L AT BOX", "EXAMINE BOX", "look at", true},
                      {"LOOK", "LOOK", "look", true},
                      {"LOOK UNDER BED", "LOOK UNDER BED", "look", true},
                      {"GO INTO CAVE", "ENTER CAVE", "go into", true},
                      {"GO IN CAVE", "ENTER CAVE", "go into", true},
                      {"GO", "GO", " ", false},
                      {"TALK TO GUARD", "TELL GUARD", "talk to", true},
                      {"TALK WITH GUARD", "TELL GUARD", "talk with", true},
                      {"PUT DOWN LAMP", "DROP LAMP", "put down", true},
                      {"PUT ON COAT", "WEAR COAT", "put on", true},
                      {"PUT OUT LAMP", "EXTINGUISH LAMP", "put out", true},
                      {"PUT LAMP IN BOX", "PUT LAMP IN BOX", "put", true},
                      {"PLACE LAMP", "PUT LAMP", "place", true},
                      {"DUMMY_VERB3", "DUMMY_VERB3", "dummy_verb3", true},
                      {"ANY", "ANY", "any", true},
                      {"VERB", "VERB", "verb", true},
                      {"north", "north", " ", false},
                  });
}

TEST(ParserCanonicalise, GameSynonymsAndRoomWords) {
    ParserWorld t;
    t.SetSynonyms("ENTER", " GO WALK ");
    t.SetSynonyms("DUMMY_VERB1", " DIG ");
    t.SetSynonyms("DUMMY_VERB2", " XYZZY PLUGH ");
    t.SetSynonyms("DUMMY_VERB26", " XYZZY ");  // listed twice: the higher slot wins
    t.SetSynonyms("TELL", " SHOUT ");          // a built-in row folds first, then the line
    // Room 3 is not yet the current room, so the first table must ignore these words and still
    // fold DIG to DUMMY_VERB1.
    t.g.Play.World.Rooms[3].RoomWords = " DIG PLUGH ";
    t.g.Play.World.Rooms[3].RoomVerb = "DUMMY_VERB9";

    // GO IN CAVE is taken by the built-in phrase although GO is also a synonym of ENTER; the other
    // order would leave ENTER IN CAVE. SHOUT has already become YELL when the game's lists are
    // searched, so TELL never sees it.
    CheckFolds(t, {
                      {"GO NORTH", "ENTER NORTH", "go", true},
                      {"GO IN CAVE", "ENTER CAVE", "go into", true},
                      {"DIG HOLE", "DUMMY_VERB1 HOLE", "dig", true},
                      {"XYZZY", "DUMMY_VERB2", "xyzzy", true},
                      {"PLUGH", "DUMMY_VERB2", "plugh", true},
                      {"SHOUT", "YELL", "shout", true},
                      {"WALKS", "WALKS", " ", false},
                  });
    // XYZZY is listed by DUMMY_VERB26 (slot 57) and DUMMY_VERB2 (slot 58).
    ASSERT_GT(VerbIndexOf(t.g, "DUMMY_VERB2"), VerbIndexOf(t.g, "DUMMY_VERB26"));

    // In the room itself its words come before the game's lists: DIG now gives DUMMY_VERB9 instead
    // of DUMMY_VERB1. XYZZY is not among the room's words and still reaches DUMMY_VERB2.
    t.g.Play.World.State.CurrentRoom = 3;
    CheckFolds(t, {
                      {"DIG HOLE", "DUMMY_VERB9 HOLE", "dig", true},
                      {"PLUGH", "DUMMY_VERB9", "plugh", true},
                      {"XYZZY", "DUMMY_VERB2", "xyzzy", true},
                  });
    // A room verb that is no built-in verb leaves the word unknown.
    t.g.Play.World.Rooms[3].RoomVerb = "NOTAVERB";
    // The replacement stays in the list even though the result is unknown, and TypedVerb falls
    // back to this verb in lower case instead of showing "dig".
    t.g.Play.Parsed.PreviousVerb = "GET";
    CheckFolds(t, {{"DIG", "NOTAVERB", "get", false}});
}

// A word matches only with a blank on both sides in the list, so every list needs blanks at its
// ends. Without them DIG lacks the one before it and SCOOP the one after it. BURR fails because it
// is only the start of BURROW.
TEST(ParserCanonicalise, SynonymsAreFoundAsWholeWordsOnly) {
    ParserWorld t;
    t.SetSynonyms("DUMMY_VERB1", "DIG SCOOP");  // no blanks at the ends
    t.SetSynonyms("DUMMY_VERB2", " BURROW ");
    CheckFolds(t, {
                      {"DIG", "DIG", " ", false},
                      {"SCOOP", "SCOOP", " ", false},
                      {"BURR", "BURR", " ", false},
                      {"BURROW", "DUMMY_VERB2", "burrow", true},
                  });
}

// The list itself is left alone; only TypedVerb is filled from the previous verb.
TEST(ParserCanonicalise, UnknownFirstWordTakesThePreviousVerbAsTyped) {
    ParserWorld t;
    t.g.Play.Parsed.PreviousVerb = "GET";
    CheckFolds(t, {{"LAMP", "LAMP", "get", false}});
    t.g.Play.Parsed.PreviousVerb = " ";
    CheckFolds(t, {{"LAMP", "LAMP", " ", false}});
}

TEST(ParserCanonicalise, NoCurrentRoomRecordIsHarmless) {
    ParserWorld t;
    // Folding looks at the current room for its words, so a room number without a record must skip
    // that step and still let the built-in verbs work.
    t.g.Play.World.State.CurrentRoom = 0;
    CheckFolds(t, {{"N", "NORTH", "north", true}});
    t.g.Play.World.State.CurrentRoom = 250;
    CheckFolds(t, {{"LOOK", "LOOK", "look", true}});
}

// The movement verbs fill slots 1 to 13, tested at both edges: ANY at 0 and THROW at 14 are
// outside. A dummy verb's slot does not follow from its number, since DUMMY_VERB26 sits at 57,
// right after DUMMY_VERB1. VERB is known yet has no slot, so a slot of -1 does not prove a word
// unknown.
TEST(ParserVocabulary, KnownMovementAndSlots) {
    ParserWorld t;
    struct Case {
        const char* Word;
        int Slot;
        bool Known;
        bool Movement;
    } cases[] = {
        {"ANY", 0, true, false},
        {"NORTH", 1, true, true},
        {"SOUTHEAST", 5, true, true},
        {"SPECIAL", 13, true, true},
        {"EXIT", 12, true, true},
        {"THROW", 14, true, false},
        {"MAGIC_WORD", 55, true, false},
        {"DUMMY_VERB1", 56, true, false},
        {"DUMMY_VERB26", 57, true, false},
        {"DUMMY_VERB50", 105, true, false},
        {"VERB", -1, true, false},
        {"GO", -1, false, false},
        {"", -1, false, false},
        {"north", -1, false, false},
        {"none", -1, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VerbIndexOf(t.g, c.Word), c.Slot) << c.Word;
        EXPECT_EQ(IsKnownVerb(t.g, c.Word), c.Known) << c.Word;
        EXPECT_EQ(IsMovementVerb(t.g, c.Word), c.Movement) << c.Word;
    }
}

}  // namespace
}  // namespace yarne
