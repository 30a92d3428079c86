// Parsing sentences: routes, diagnostics, compound lines, pronouns and the
// "Which" question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser_fixture.h"

namespace yarne {
namespace {

using testing::ParserWorld;

// Feeds sentences to ParseCommand in a small fixed world and compares the parts of the resulting
// command and the exact text printed. ParseAlone leaves its result in the run's parsed command,
// which serves as the previous command for the next parse; ParseLine returns one command for each
// sentence it parsed. The last noun and verb are remembered along that chain, so the table tests
// build a new world for each row. Where a question is expected, the reply is given to the world's
// constructor beforehand. A parse prints a line break first, hence the leading one in the expected
// output.
enum : int {
    kLamp = 200,
    kBrassKey,
    kIronKey,
    kSword,
    kRedBox,
    kBlueBox,
    kBed,
    kCoin,
    kDial,
    kRope,
    kGuard = 300,
};

// The room is 2; the blue box waits in room 3.
void BuildWorld(ParserWorld& t) {
    // The order has to follow the enum above, because numbers are handed out in sequence from 200:
    // the eighth call makes the coin 207. A noun put in the middle would shift those after it.
    t.AddNoun("LAMP", "BRASS", kCarried);
    t.AddNoun("KEY", "BRASS");
    t.AddNoun("KEY", "IRON");
    t.AddNoun("SWORD", " ");
    t.AddNoun("BOX", "RED");
    t.AddNoun("BOX", "BLUE", 3);
    t.AddNoun("BED", " ");
    t.AddNoun("COIN", "GOLD");
    t.AddNoun("DIAL", " ");
    t.AddNoun("ROPE", "FRAYED", 2, " CORD LINE ");
    t.AddCreature("GUARD", "BURLY");
}

// Members left out are not skipped: they stand for an empty word or number 0, and CheckWords
// compares them too. Number 0 means that the word was not tied to a thing.
struct Expect {
    const char* Verb;
    const char* Noun;
    const char* Preposition;
    const char* Object;
    int NounNumber = 0;
    int ObjectNumber = 0;
    const char* NounAdjective = "";
    const char* ObjectAdjective = "";
};

void CheckWords(const ParsedCommand& command, const Expect& e, const std::string& title) {
    EXPECT_EQ(command.Verb.str(), e.Verb) << title;
    EXPECT_EQ(command.Noun.str(), e.Noun) << title;
    EXPECT_EQ(command.Preposition.str(), e.Preposition) << title;
    EXPECT_EQ(command.Object.str(), e.Object) << title;
    EXPECT_EQ(command.NounNumber, e.NounNumber) << title;
    EXPECT_EQ(command.ObjectNumber, e.ObjectNumber) << title;
    EXPECT_EQ(command.NounAdjective.str(), e.NounAdjective) << title;
    EXPECT_EQ(command.ObjectAdjective.str(), e.ObjectAdjective) << title;
}

TEST(ParserParse, SentencesThatParse) {
    struct Case {
        const char* Sentence;
        Expect Words;
        const char* Typed;
    } cases[] = {
        {"I", {"INVENTORY", "", "", ""}, "inventory"},
        {"NORTH QUICKLY", {"NORTH", "QUICKLY", "", ""}, "north"},
        {"N XYZZY PLUGH", {"NORTH", "XYZZY", "PLUGH", ""}, "north"},
        {"GET LAMP", {"GET", "LAMP", "", "", kLamp}, "get"},
        {"TAKE THE GUARD", {"GET", "GUARD", "", "", kGuard}, "take"},
        {"GET CORD", {"GET", "ROPE", "", "", kRope}, "get"},  // reported by its own name
        {"GET FRAYED LINE", {"GET", "ROPE", "", "", kRope, 0, "FRAYED"}, "get"},
        {"PICK UP BRASS KEY", {"GET", "KEY", "", "", kBrassKey, 0, "BRASS"}, "pick up"},
        {"LOOK UNDER BED", {"LOOK", "BED", "UNDER", "BED", kBed, kBed}, "look"},
        {"LOOK UNDER RED BOX",
         {"LOOK", "BOX", "UNDER", "BOX", kRedBox, kRedBox, "RED", "RED"},
         "look"},
        {"LOOK AT RED BOX", {"EXAMINE", "BOX", "", "", kRedBox, 0, "RED"}, "look at"},
        {"PUT LAMP IN", {"PUT", "LAMP", "IN", "", kLamp}, "put"},
        {"PUT BRASS KEY IN RED BOX",
         {"PUT", "KEY", "IN", "BOX", kBrassKey, kRedBox, "BRASS", "RED"},
         "put"},
        {"TURN DIAL TO 5", {"TURN", "DIAL", "TO", "5", kDial}, "turn"},
        {"GET LAMP FROM BOX PLEASE AND MORE",
         {"GET", "LAMP", "FROM", "BOX", kLamp, kRedBox},
         "get"},  // words after the object are ignored
        {"DUMMY_VERB3 LAMP", {"DUMMY_VERB3", "LAMP", "", "", kLamp}, "dummy_verb3"},
        {"VERB NOUN", {"VERB", "NOUN", "", ""}, "verb"},
        {"GET LAMP IN BOX B C D E F G H I", {"GET", "LAMP", "IN", "BOX", kLamp, kRedBox}, "get"},
        {"GET ALL", {"GET", "ALL", "", ""}, "get"},
    };
    for (const auto& c : cases) {
        ParserWorld t;
        BuildWorld(t);
        t.ParseAlone(c.Sentence);
        EXPECT_FALSE(t.g.Play.Parsed.CommandFailed) << c.Sentence;
        EXPECT_EQ(t.Output(), "\n") << c.Sentence;
        CheckWords(t.g.Play.Parsed, c.Words, c.Sentence);
        EXPECT_EQ(t.g.Play.Parsed.TypedVerb.str(), c.Typed) << c.Sentence;
    }
}

TEST(ParserParse, EachDiagnosticFailsTheSentence) {
    // THE is a noise word and leaves nothing, so its message has an empty name between two blanks.
    // SHINY is not the adjective of the word right after it, BRASS, and is taken for the noun
    // itself. A thirteenth word fails the sentence but parsing goes on, which is why FOO collects
    // a second message.
    struct Case {
        const char* Sentence;
        const char* Output;
    } cases[] = {
        {"", "\nEh?\n"},
        {"THE", "\nI don't understand  as a verb.\n"},
        {"GO NORTH", "\nI don't understand GO as a verb.\n"},
        {"LAMP", "\nI don't understand LAMP as a verb.\n"},
        {"GET LAMP SWORD", "\nI don't understand SWORD as a preposition\n"},
        {"PUT LAMP IN XYZZY", "\nI don't understand XYZZY as the object of a preposition.\n"},
        {"LOOK UNDER XYZZY", "\nI don't understand XYZZY as the object of a preposition.\n"},
        {"EXAMINE XYZZY", "\nYou see nothing unusual.\n"},
        {"EX XYZZY", "\nYou see nothing unusual.\n"},
        {"LOOK AT XYZZY", "\nYou see nothing unusual.\n"},
        {"GET XYZZY", "\nI don't understand XYZZY as a noun.\n"},
        {"GET SHINY BRASS KEY", "\nI don't understand SHINY as a noun.\n"},
        {"GET LAMP IN BOX B C D E F G H I J", "\nToo many words in sentence\n"},
        {"FOO 1 2 3 4 5 6 7 8 9 10 11 12",
         "\nToo many words in sentence\nI don't understand FOO as a verb.\n"},
    };
    for (const auto& c : cases) {
        ParserWorld t;
        BuildWorld(t);
        // A remembered word planted here lets the last check show that a failed sentence does not
        // replace it.
        t.g.Play.Parsed.PronounWord = "BED";
        t.ParseAlone(c.Sentence);
        EXPECT_TRUE(t.g.Play.Parsed.CommandFailed) << c.Sentence;
        EXPECT_EQ(t.Output(), c.Output) << c.Sentence;
        // Nothing was looked up and the pronoun memory stays.
        EXPECT_EQ(t.g.Play.Parsed.NounNumber, 0) << c.Sentence;
        EXPECT_EQ(t.g.Play.Parsed.ObjectNumber, 0) << c.Sentence;
        EXPECT_EQ(t.g.Play.Parsed.PronounWord.str(), "BED") << c.Sentence;
    }
}

TEST(ParserParse, EveryParseStartsFromAResetCommand) {
    ParserWorld t;
    BuildWorld(t);
    t.ParseAlone("PUT BRASS KEY IN RED BOX");
    t.g.Play.Parsed.Ambiguous = true;
    t.ParseAlone("LOOK");
    CheckWords(t.g.Play.Parsed, {"LOOK", "", "", ""}, "LOOK");
    EXPECT_FALSE(t.g.Play.Parsed.Ambiguous);
}

// What carries over comes from the command given as the previous one, not
// from the run's: here the pronoun's noun.
TEST(ParserParse, TheParseStartsFromThePreviousCommandItIsGiven) {
    ParserWorld t;
    BuildWorld(t);
    t.ParseAlone("GET BRASS KEY");
    const ParsedCommand previous = t.g.Play.Parsed;
    t.ParseAlone("GET LAMP");
    // Clears the state of the turn, so that KEY can come from the argument but not from there.
    t.g.Turn = {};
    const ParsedCommand command =
        ParseCommand(t.g, previous, Line("DROP IT"), testing::LineSetting(t.g));
    CheckWords(command, {"DROP", "KEY", "", "", kBrassKey, 0, "BRASS"}, "DROP IT");
    // ParseCommand returns its result without storing it; assigning it to the run is up to the
    // caller.
    EXPECT_EQ(t.g.Play.Parsed.Noun, "LAMP");
}

TEST(ParserParse, GameSynonymsAndRoomWords) {
    ParserWorld t;
    BuildWorld(t);
    t.SetSynonyms("GET", " GRAB ");
    t.SetSynonyms("NORTH", " FORWARD ");
    // GRAB is both a game synonym for GET and a word of room 3. In room 2 it means GET; in room 3
    // the room's own verb wins, so the same word becomes DUMMY_VERB1.
    t.g.Play.World.Rooms[3].RoomWords = " DIG GRAB ";
    t.g.Play.World.Rooms[3].RoomVerb = "DUMMY_VERB1";

    t.ParseAlone("GRAB LAMP");
    CheckWords(t.g.Play.Parsed, {"GET", "LAMP", "", "", kLamp}, "GRAB LAMP");
    EXPECT_EQ(t.g.Play.Parsed.TypedVerb.str(), "grab");
    t.ParseAlone("FORWARD SLOWLY");  // a movement verb takes its words unchecked
    CheckWords(t.g.Play.Parsed, {"NORTH", "SLOWLY", "", ""}, "FORWARD SLOWLY");
    t.ParseAlone("DIG");
    EXPECT_TRUE(t.g.Play.Parsed.CommandFailed);

    t.g.Play.World.State.CurrentRoom = 3;
    t.ClearOutput();
    t.ParseAlone("DIG");
    CheckWords(t.g.Play.Parsed, {"DUMMY_VERB1", "", "", ""}, "DIG in the cellar");
    EXPECT_EQ(t.g.Play.Parsed.TypedVerb.str(), "dig");
    t.ParseAlone("GRAB BLUE BOX");
    CheckWords(t.g.Play.Parsed, {"DUMMY_VERB1", "BOX", "", "", kBlueBox, 0, "BLUE"},
               "GRAB in the cellar");
    EXPECT_EQ(t.Output(), "\n\n");
}

TEST(ParserParse, CompoundLines) {
    // A sentence without a verb borrows the previous one, and one whose verb needs a preposition
    // and object can borrow those from a later sentence. PUT LAMP AND SWORD IN RED BOX therefore
    // uses the red box twice. GO NORTH has no preposition to lend, so the PUT before it fails.
    struct Case {
        const char* Line;
        // One entry for each sentence parsed. The line ends at the first failure, so PUT LAMP AND
        // GO NORTH has a single entry. When a sentence with a borrowed verb fails, its words stay
        // where they were read: SWORD remains in Verb even though the message says PUT SWORD.
        std::vector<Expect> Sentences;
        const char* Output;
        bool Failed;
    } cases[] = {
        {"GET LAMP AND SWORD",
         {{"GET", "LAMP", "", "", kLamp}, {"GET", "SWORD", "", "", kSword}},
         "\n\n",
         false},
        {"GET LAMP AND BRASS KEY THEN BED",
         {{"GET", "LAMP", "", "", kLamp},
          {"GET", "KEY", "", "", kBrassKey, 0, "BRASS"},
          {"GET", "BED", "", "", kBed}},
         "\n\n\n",
         false},
        {"PUT LAMP AND SWORD IN RED BOX",
         {{"PUT", "LAMP", "IN", "BOX", kLamp, kRedBox},
          {"PUT", "SWORD", "IN", "BOX", kSword, kRedBox}},
         "\n\n",
         false},
        // A sentence without its own verb looks for the preposition and object
        // in the later sentences only, not in its own words.
        {"PUT LAMP AND SWORD IN BOX THEN LOOK",
         {{"PUT", "LAMP", "IN", "BOX", kLamp, kRedBox}, {"SWORD", "IN", "BOX", ""}},
         "\n\nYou need a preposition and object whenever you try to \"PUT SWORD\"!\n",
         true},
        {"PUT LAMP AND GO NORTH",
         {{"PUT", "LAMP", "", ""}},
         "\nYou need a preposition and object whenever you try to \"PUT LAMP\"!\n",
         true},
        {"PUT LAMP AND SWORD",
         {{"PUT", "LAMP", "", ""}},
         "\nYou need a preposition and object whenever you try to \"PUT LAMP\"!\n",
         true},
        // The last sentence searches only itself.
        {"PUT LAMP IN BOX AND SWORD",
         {{"PUT", "LAMP", "IN", "BOX", kLamp, kRedBox}, {"SWORD", "", "", ""}},
         "\n\nYou need a preposition and object whenever you try to \"PUT SWORD\"!\n",
         true},
        {"PUT FOO AND LAMP IN BOX",
         {{"PUT", "FOO", "IN", "BOX"}},  // borrowed, but the sentence stays failed
         "\nI don't understand FOO as a noun.\n",
         true},
        {"GET LAMP AND XYZZY",
         {{"GET", "LAMP", "", "", kLamp}, {"XYZZY", "", "", ""}},
         "\n\nI don't understand XYZZY as either a verb or a noun.\n",
         true},
        {"LAMP AND GET SWORD",
         {{" ", "LAMP", "", "", kLamp}, {"GET", "SWORD", "", "", kSword}},
         "\n\n",
         false},
        {"GET LAMP THEN DROP IT",
         {{"GET", "LAMP", "", "", kLamp}, {"DROP", "LAMP", "", "", kLamp}},
         "\n\n",
         false},
        {"LOOK AND DROP IT", {{"LOOK", "", "", ""}, {"DROP", "", "", ""}}, "\n\n", false},
        {"EXAMINE RED BOX AND PUT SWORD IN IT AND DROP IT",
         {{"EXAMINE", "BOX", "", "", kRedBox, 0, "RED"},
          {"PUT", "SWORD", "IN", "BOX", kSword, kRedBox, "", "RED"},
          {"DROP", "SWORD", "", "", kSword}},
         "\n\n\n",
         false},
        {"GET LAMP AND DROP XYZZY",
         {{"GET", "LAMP", "", "", kLamp}, {"DROP", "XYZZY", "", ""}},
         "\n\nI don't understand XYZZY as a noun.\n",
         true},
    };
    // IT stands for the noun of the sentence before, not for its object. After EXAMINE RED BOX the
    // first IT is the box; after PUT SWORD IN IT the next one is the sword. After LOOK, which has
    // no noun, IT gives an empty word and DROP still parses. A line that opens with LAMP gets a
    // single blank as its verb.
    for (const auto& c : cases) {
        ParserWorld t;
        BuildWorld(t);
        std::vector<ParsedCommand> parsed = t.ParseLine(c.Line);
        // Ends the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(parsed.size(), c.Sentences.size()) << c.Line;
        for (std::size_t i = 0; i < parsed.size(); ++i)
            CheckWords(parsed[i], c.Sentences[i], std::string(c.Line) + " #" + std::to_string(i));
        // Nothing is parsed after a failure, so checking the flag of the last command is enough.
        EXPECT_EQ(parsed.back().CommandFailed, c.Failed) << c.Line;
        EXPECT_EQ(t.Output(), c.Output) << c.Line;
    }
}

TEST(ParserParse, BorrowedVerbIsTypedAsThePreviousOne) {
    ParserWorld t;
    BuildWorld(t);
    auto parsed = t.ParseLine("PICK UP LAMP AND SWORD");
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].TypedVerb.str(), "pick up");
    // What is borrowed is the resolved verb GET, so the words PICK UP are lost here.
    EXPECT_EQ(parsed[1].TypedVerb.str(), "get");
    parsed = t.ParseLine("LAMP AND SWORD");
    ASSERT_EQ(parsed.size(), 2u);
    // The GET of the line before does not carry over: the first sentence has a blank for its verb,
    // and the second borrows that blank.
    EXPECT_EQ(parsed[0].TypedVerb.str(), " ");
    EXPECT_EQ(parsed[1].Verb.str(), " ");
}

TEST(ParserParse, BorrowedVerbShiftsTwelveWordsAndDropsTheLast) {
    ParserWorld t;
    BuildWorld(t);
    t.g.Turn.CompoundLine = true;
    t.g.Play.Parsed.PreviousVerb = "GET";
    t.g.Play.Parsed = ParseCommand(t.g, t.g.Play.Parsed, Line("LAMP B C D E F G H I J K L"),
                                   testing::LineSetting(t.g));
    // GET goes in front of the twelve words and makes thirteen, one over the limit, so L drops off
    // and the sentence does not fail. LAMP moves on to the noun, B and C to the two places after
    // it.
    CheckWords(t.g.Play.Parsed, {"GET", "LAMP", "B", "C", kLamp}, "twelve borrowed");
    EXPECT_FALSE(t.g.Play.Parsed.CommandFailed);
}

TEST(ParserParse, PronounsAcrossLines) {
    ParserWorld t;
    BuildWorld(t);
    t.ParseAlone("GET BRASS KEY");
    t.ParseAlone("DROP IT");  // the adjective comes along: no question
    CheckWords(t.g.Play.Parsed, {"DROP", "KEY", "", "", kBrassKey, 0, "BRASS"}, "DROP IT");
    // THEM is still the key, because DROP IT remembered KEY together with BRASS. From here on the
    // noun of this sentence, LAMP, is what a pronoun means.
    t.ParseAlone("PUT LAMP IN THEM");
    CheckWords(t.g.Play.Parsed, {"PUT", "LAMP", "IN", "KEY", kLamp, kBrassKey, "", "BRASS"},
               "IN THEM");
    // A failed sentence leaves the memory at LAMP, and HIM takes it although a lamp is no
    // creature.
    t.ParseAlone("GET XYZZY");
    t.ParseAlone("ATTACK HIM");
    CheckWords(t.g.Play.Parsed, {"ATTACK", "LAMP", "", "", kLamp}, "HIM after a failure");
    // A successful sentence without a noun empties the memory, unlike the failed one above, so HER
    // becomes an empty word.
    t.ParseAlone("INVENTORY");
    t.ParseAlone("EXAMINE HER");
    CheckWords(t.g.Play.Parsed, {"EXAMINE", "", "", ""}, "HER after no noun");
    EXPECT_EQ(t.Output(), "\n\n\n\nI don't understand XYZZY as a noun.\n\n\n\n");
}

std::string Question(const char* word, const std::vector<std::string>& choices) {
    std::string q = std::string("Which \"") + word + "\", the ";
    for (std::size_t i = 0; i < choices.size(); ++i) q += (i ? " or the " : "") + choices[i];
    return q + "?\n";
}

std::string Unresolved(const char* word) {
    return std::string("Please repeat your command again and this time try to\n") +
           "be more specific about which \"" + word + "\" you mean.\n";
}

TEST(ParserWhich, TheReplyChoosesByAdjective) {
    struct Case {
        const char* Reply;
        int Chosen;  // 0: unresolved
    } cases[] = {
        {"IRON", kIronKey},   {"IT'S THE IRON ONE", kIronKey},
        {"BRASS", kBrassKey}, {"IRON BRASS", kIronKey},  // the later candidate wins
        {"SILVER", 0},        {"", 0},
    };
    for (const auto& c : cases) {
        ParserWorld t(std::string(c.Reply) + "\n");
        BuildWorld(t);
        t.ParseAlone("GET KEY");
        // The prompt is followed by the echoed reply and two line breaks; an empty reply leaves
        // just the breaks.
        std::string expected = "\n" + Question("KEY", {"BRASS KEY", "IRON KEY"}) + c.Reply + "\n\n";
        if (c.Chosen == 0) expected += Unresolved("KEY");
        EXPECT_EQ(t.Output(), expected) << c.Reply;
        EXPECT_EQ(t.g.Play.Parsed.CommandFailed, c.Chosen == 0) << c.Reply;
        // An unresolved question keeps the number that the look-up had returned, the last key
        // present, so CommandFailed has to be read before the number is used.
        EXPECT_EQ(t.g.Play.Parsed.NounNumber, c.Chosen == 0 ? kIronKey : c.Chosen) << c.Reply;
        EXPECT_FALSE(t.g.Play.Parsed.Ambiguous) << c.Reply;
        EXPECT_EQ(t.g.Play.Parsed.Noun.str(), "KEY") << c.Reply;
    }
}

TEST(ParserWhich, ObjectQuestionAndSubstringMatch) {
    // BORED is not an adjective here but contains RED, and an adjective found anywhere inside the
    // reply is enough.
    ParserWorld t("BORED\n");
    BuildWorld(t);
    NounAt(t.g.Play.World, kBlueBox)->Location = 2;
    t.ParseAlone("PUT COIN IN BOX");
    EXPECT_EQ(t.Output(), "\n" + Question("BOX", {"RED BOX", "BLUE BOX"}) + "BORED\n\n");
    CheckWords(t.g.Play.Parsed, {"PUT", "COIN", "IN", "BOX", kCoin, kRedBox}, "BORED");
    EXPECT_FALSE(t.g.Play.Parsed.CommandFailed);
}

TEST(ParserWhich, TheObjectTakesTheNounsNumberWhenItIsTheSameWord) {
    ParserWorld t("IRON\n");
    BuildWorld(t);
    t.ParseAlone("PUT BRASS KEY ON IRON KEY");
    // The noun settles at once by its adjective; the object takes the shortcut.
    CheckWords(t.g.Play.Parsed, {"PUT", "KEY", "ON", "KEY", kBrassKey, kBrassKey, "BRASS", "IRON"},
               "");
    t.ClearOutput();
    // Once the reply has settled the noun as 202, the object is the same word and takes 202 as
    // well, so no second question follows.
    t.ParseAlone("PUT KEY ON KEY");
    EXPECT_EQ(t.Output(), "\n" + Question("KEY", {"BRASS KEY", "IRON KEY"}) + "IRON\n\n");
    CheckWords(t.g.Play.Parsed, {"PUT", "KEY", "ON", "KEY", kIronKey, kIronKey}, "one question");
}

TEST(ParserWhich, AFailedNounQuestionSkipsTheObject) {
    ParserWorld t("NONE\n");
    BuildWorld(t);
    // Two boxes in the room would raise a question of their own; its absence from the output shows
    // that the object was not looked up.
    NounAt(t.g.Play.World, kBlueBox)->Location = 2;
    t.ParseAlone("PUT KEY IN BOX");
    EXPECT_EQ(t.Output(),
              "\n" + Question("KEY", {"BRASS KEY", "IRON KEY"}) + "NONE\n\n" + Unresolved("KEY"));
    EXPECT_TRUE(t.g.Play.Parsed.CommandFailed);
    EXPECT_EQ(t.g.Play.Parsed.ObjectNumber, 0);
    EXPECT_EQ(t.g.Play.Parsed.Object.str(), "BOX");
}

TEST(ParserWhich, BlankAdjectivesAndTheAdjectiveMatchContinuation) {
    {
        // The sword with the blank adjective is chosen because OLD ONE contains a blank, while
        // SILVER does not occur in it.
        ParserWorld t("OLD ONE\n");
        t.AddNoun("SWORD", " ");
        t.AddNoun("SWORD", "SILVER");
        t.ParseAlone("GET SWORD");
        EXPECT_EQ(t.Output(),
                  "\n" + Question("SWORD", {"  SWORD", "SILVER SWORD"}) + "OLD ONE\n\n");
        EXPECT_EQ(t.g.Play.Parsed.NounNumber, 200);
    }
    {
        // The first pass stops at the iron key after the brass one: the question
        // offers the iron key and the ones after it.
        ParserWorld t("GOLD\n");
        t.AddNoun("KEY", "BRASS");
        t.AddNoun("KEY", "IRON");
        t.AddNoun("KEY", "GOLD");
        t.ParseAlone("GET IRON KEY");
        EXPECT_EQ(t.Output(), "\n" + Question("KEY", {"IRON KEY", "GOLD KEY"}) + "GOLD\n\n");
        EXPECT_EQ(t.g.Play.Parsed.NounNumber, 202);
        // The reply changes the number to that of the gold key but leaves the adjective as typed,
        // so the two members can describe different keys.
        EXPECT_EQ(t.g.Play.Parsed.NounAdjective.str(), "IRON");
    }
}

TEST(ParserWhich, FiveCandidatesAreAskedAboutSixAreNot) {
    {
        ParserWorld t("A4\n");
        for (const char* adjective : {"A1", "A2", "A3", "A4", "A5"}) t.AddNoun("COIN", adjective);
        t.ParseAlone("GET COIN");
        EXPECT_EQ(t.Output(),
                  "\n" + Question("COIN", {"A1 COIN", "A2 COIN", "A3 COIN", "A4 COIN", "A5 COIN"}) +
                      "A4\n\n");
        EXPECT_EQ(t.g.Play.Parsed.NounNumber, 203);
    }
    {
        ParserWorld t;  // no keys typed: a question would end the input
        for (const char* adjective : {"A1", "A2", "A3", "A4", "A5", "A6"})
            t.AddNoun("COIN", adjective);
        // Six matches are more than the five entries kept, so the parser goes straight to the
        // request to repeat the command.
        t.ParseAlone("GET COIN");
        EXPECT_EQ(t.Output(), "\n" + Unresolved("COIN"));
        EXPECT_TRUE(t.g.Play.Parsed.CommandFailed);
    }
}

TEST(ParserWhich, ANounAndACreatureSharingAName) {
    ParserWorld t("VAMPIRE\n");
    // Nouns are collected before creatures, so the wooden bat is offered first; the reply then
    // picks the creature by its own number, 300.
    t.AddNoun("BAT", "WOODEN");
    t.AddCreature("BAT", "VAMPIRE");
    t.ParseAlone("ATTACK BAT");
    EXPECT_EQ(t.Output(), "\n" + Question("BAT", {"WOODEN BAT", "VAMPIRE BAT"}) + "VAMPIRE\n\n");
    EXPECT_EQ(t.g.Play.Parsed.NounNumber, 300);
}

}  // namespace
}  // namespace yarne
