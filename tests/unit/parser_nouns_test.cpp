// Which noun or creature a word means.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser_fixture.h"

namespace yarne {
namespace {

using testing::ParserWorld;

// Checks how a word becomes the number of a noun or creature, in small worlds where nouns are
// numbered from 200 and creatures from 300 in the order they are added. NounNumberOf returns the
// number and also writes the Ambiguous flag and the candidate list into the run's parsed command.
// That command feeds back into later look-ups, because a word equal to its Noun or Object takes
// the number stored there. What one call leaves behind can therefore change the next answer.
TEST(ParserNouns, KnownNounWords) {
    ParserWorld t;
    t.AddNoun("LAMP", "BRASS");
    t.AddNoun("ROPE", "FRAYED", 2, " CORD LINE ");
    t.AddCreature("GUARD", "BURLY");
    t.AddCreature("ROBOT", "SHINY", 2, " DROID ");

    // A word of digits counts as a noun word when its value fits a signed 32-bit integer:
    // 2147483647 passes and 2147483648 does not. The value decides, not the length, so 42 behind a
    // row of zeros passes while a row of nines fails.
    struct Case {
        const char* Word;
        bool Noun;
        bool Creature;
    } cases[] = {
        {"LAMP", true, false},
        {" lamp ", true, false},  // trimmed and upper-cased
        {"CORD", true, false},
        {"ROPE", false, false},  // known by its synonyms only
        {"GUARD", false, true},
        {"DROID", false, true},
        {"ROBOT", false, false},
        {"42", true, false},
        {"0", true, false},
        {"2147483647", true, false},
        {"2147483648", false, false},
        {"00000000000000000042", true, false},
        {"99999999999999999999", false, false},
        {"-5", false, false},
        {"4X", false, false},
        {"", false, false},
        {"ALL", true, false},
        {"EXITS", true, false},
        {"DOORS", true, false},
        {"GAME", true, false},
        {"IT", true, false},
        {"THEM", true, false},
        {"HIM", true, false},
        {"HER", true, false},
        {"VERB", true, false},
        {"NAME", true, false},
        {"NOUN", true, false},
        {"OBJECT", true, false},
        {"ANY", true, false},
        {"DOOR", true, false},
        {"XYZZY", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNounWord(t.g, c.Word), c.Noun) << c.Word;
        EXPECT_EQ(IsCreatureWord(t.g, c.Word), c.Creature) << c.Word;
        EXPECT_EQ(IsKnownNoun(t.g, c.Word), c.Noun || c.Creature) << c.Word;
    }
    // A number is a noun word but names no thing.
    EXPECT_EQ(NounNumberOf(t.g, "42", {}), 0);
    // DOOR passes IsNounWord without a record behind it, so 0 does not mean that the word is
    // unknown.
    EXPECT_EQ(NounNumberOf(t.g, "DOOR", {}), 0);
}

std::string Joined(const WordList& w) {
    std::string s;
    for (int k = 1; k <= w.Count; ++k) s += (k > 1 ? " " : "") + w.W[k].str();
    return s;
}

TEST(ParserNouns, StripAdjectiveRecognisesOnlyTheThingsOwnAdjective) {
    ParserWorld t;
    t.AddNoun("KEY", "BRASS");
    t.AddNoun("BALL", "RED");
    t.AddNoun("ROPE", "FRAYED", 2, " CORD ");
    t.AddCreature("GUARD", "BURLY");
    t.AddCreature("ROBOT", "SHINY", 2, " DROID ");

    // The adjective has to stand directly before the word that names its thing, and a hit takes it
    // out of the list, so the later words move down one place. BIG at 2 is followed by RED, which
    // names nothing, so the list stays; RED at 3 is followed by BALL and goes.
    struct Case {
        const char* Sentence;
        int Position;
        const char* Adjective;
        const char* After;
    } cases[] = {
        {"GET BRASS KEY", 2, "BRASS", "GET KEY"},
        {"GET RED KEY", 2, "", "GET RED KEY"},
        {"GET BIG RED BALL", 2, "", "GET BIG RED BALL"},
        {"GET BIG RED BALL", 3, "RED", "GET BIG BALL"},
        {"GET FRAYED CORD", 2, "FRAYED", "GET CORD"},
        {"GET FRAYED ROPE", 2, "", "GET FRAYED ROPE"},
        {"HIT BURLY GUARD", 2, "BURLY", "HIT GUARD"},
        {"HIT SHINY ROBOT", 2, "SHINY", "HIT ROBOT"},   // a creature by its name
        {"HIT SHINY DROID", 2, "", "HIT SHINY DROID"},  // not by its synonyms
        {"GET BRASS", 2, "", "GET BRASS"},
        {"BRASS KEY", 1, "BRASS", "KEY"},
        {"A B C D E F G H I J K BRASS", 12, "", "B C D E F G H I J K BRASS"},
        {"GET KEY", 0, "", "GET KEY"},
    };
    for (const auto& c : cases) {
        // Tokenise drops the noise word A, so the sentence of twelve words leaves eleven and
        // position 12 lies past the end. Position 0 lies before the first word, as lists count
        // from 1. Both give an empty adjective and an unchanged list.
        WordList w = Tokenise(t.g, c.Sentence);
        EXPECT_EQ(StripAdjective(t.g, w, c.Position).str(), c.Adjective) << c.Sentence;
        EXPECT_EQ(Joined(w), c.After) << c.Sentence;
    }
}

// Keys with the given adjectives, numbered from 200, each present or away.
struct KeyRing {
    const char* Adjective;
    bool Present;
};

ParserWorld& AddKeys(ParserWorld& t, const std::vector<KeyRing>& keys) {
    for (const auto& k : keys) t.AddNoun("KEY", k.Adjective, k.Present ? 2 : 3);
    return t;
}

std::vector<int> CandidateNumbers(const ParsedCommand& command) {
    std::vector<int> out;
    // CandidateCount can exceed the five entries stored, as it does with six coins, so the loop is
    // capped before it indexes.
    for (int i = 0; i < std::min<int>(command.CandidateCount, 5); ++i)
        out.push_back(command.Candidates[i].Number);
    return out;
}

// A first match that carries the wanted adjective ends the look-up at once, and a lone match is
// returned without asking whether it is here. Otherwise the present matches are collected from the
// place where the first pass stopped; the last of them is returned, and more than one sets
// Ambiguous. With none present the match of the first pass stands, so an absent thing still gets a
// number.
TEST(ParserNouns, NounNumberOfChoosesAmongMatches) {
    struct Case {
        const char* Title;
        std::vector<KeyRing> Keys;
        const char* Adjective;
        int Expected;
        bool Ambiguous;
        std::vector<int> Candidates;  // -1 alone: the list is left as it was
    } cases[] = {
        {"both present", {{"BRASS", true}, {"IRON", true}}, "", 201, true, {200, 201}},
        {"only the second present", {{"BRASS", false}, {"IRON", true}}, "", 201, false, {201}},
        {"only the first present", {{"BRASS", true}, {"IRON", false}}, "", 200, false, {200}},
        {"none present", {{"BRASS", false}, {"IRON", false}}, "", 200, false, {}},
        {"single key away", {{"BRASS", false}}, "", 200, false, {-1}},
        {"first carries the adjective",
         {{"BRASS", true}, {"IRON", true}},
         "BRASS",
         200,
         false,
         {-1}},
        {"unknown adjective", {{"BRASS", true}, {"IRON", true}}, "SILVER", 201, true, {200, 201}},
        // The first pass stops at the adjective after an earlier match.
        {"adjective match then a later one",
         {{"BRASS", true}, {"IRON", true}, {"GOLD", true}},
         "IRON",
         202,
         true,
         {201, 202}},
        {"adjective match, later one away",
         {{"BRASS", true}, {"IRON", true}, {"GOLD", false}},
         "IRON",
         201,
         false,
         {201}},
        {"adjective match away, later one present",
         {{"BRASS", true}, {"IRON", false}, {"GOLD", true}},
         "IRON",
         202,
         false,
         {202}},
        {"adjective match and everything after away",
         {{"BRASS", true}, {"IRON", false}, {"GOLD", false}},
         "IRON",
         201,
         false,
         {}},
        {"a second adjective match settles it",
         {{"BRASS", true}, {"IRON", true}, {"GOLD", true}, {"IRON", false}, {"TIN", true}},
         "IRON",
         203,
         false,
         {201, 202}},
    };
    // In the last row the first pass stops at 201. The second one collects 201 and 202, then meets
    // the other IRON key, 203, and returns it although it lies in room 3. Ambiguous is false, yet
    // the list keeps the two entries already collected; 204 is present but not listed.
    for (const auto& c : cases) {
        ParserWorld t;
        AddKeys(t, c.Keys);
        // An impossible count marks the list: if it is still 99 afterwards, the look-up returned
        // without starting one.
        t.g.Play.Parsed.CandidateCount = 99;
        // Starts as the opposite of the expected value, so a look-up that did not write the flag
        // would fail the row.
        t.g.Play.Parsed.Ambiguous = !c.Ambiguous;
        t.g.Play.Parsed.LookupAdjective = "NONE";  // the adjective passed counts, not this
        EXPECT_EQ(NounNumberOf(t.g, "KEY", Word(c.Adjective)), c.Expected) << c.Title;
        EXPECT_EQ(t.g.Play.Parsed.Ambiguous, c.Ambiguous) << c.Title;
        if (c.Candidates == std::vector<int>{-1})
            EXPECT_EQ(t.g.Play.Parsed.CandidateCount, 99) << c.Title;
        else
            EXPECT_EQ(CandidateNumbers(t.g.Play.Parsed), c.Candidates) << c.Title;
    }
}

TEST(ParserNouns, CandidatesHoldAdjectiveAndNameAndAtMostFive) {
    ParserWorld t;
    for (const char* adjective : {"A1", "A2", "A3", "A4", "A5", "A6"}) t.AddNoun("COIN", adjective);
    t.AddNoun("COIN", "AWAY", 3);
    EXPECT_EQ(NounNumberOf(t.g, "coin", {}), 205);
    EXPECT_TRUE(t.g.Play.Parsed.Ambiguous);
    // The count goes on past the stored list: A6 is counted and returned as 205, the last one
    // present, while the list ends with A5 at index 4. The coin in room 3 is not counted.
    EXPECT_EQ(t.g.Play.Parsed.CandidateCount, 6);
    EXPECT_EQ(CandidateNumbers(t.g.Play.Parsed), (std::vector<int>{200, 201, 202, 203, 204}));
    EXPECT_EQ(t.g.Play.Parsed.Candidates[4].Adjective.str(), "A5");
    EXPECT_EQ(t.g.Play.Parsed.Candidates[4].Name.str(), "COIN");
}

TEST(ParserNouns, CarriedAndWornThingsArePresent) {
    ParserWorld t;
    t.AddNoun("RING", "GOLD", kCarried);
    t.AddNoun("RING", "SILVER", kWorn);
    t.AddNoun("RING", "TIN", 3);
    EXPECT_EQ(NounNumberOf(t.g, "RING", {}), 201);
    EXPECT_TRUE(t.g.Play.Parsed.Ambiguous);
    EXPECT_EQ(CandidateNumbers(t.g.Play.Parsed), (std::vector<int>{200, 201}));
}

TEST(ParserNouns, NounsComeBeforeCreatures) {
    struct Case {
        bool NounHere;
        bool CreatureHere;
        int Expected;
        bool Ambiguous;
    } cases[] = {
        {true, true, 300, true},
        {true, false, 200, false},
        {false, true, 300, false},
        {false, false, 200, false},
    };
    for (const auto& c : cases) {
        ParserWorld t;
        t.AddNoun("BAT", "WOODEN", c.NounHere ? 2 : 3);
        t.AddCreature("BAT", "VAMPIRE", c.CreatureHere ? 2 : 3);
        EXPECT_EQ(NounNumberOf(t.g, "BAT", {}), c.Expected);
        EXPECT_EQ(t.g.Play.Parsed.Ambiguous, c.Ambiguous);
        // The result is 0 when the full look-up settles on a noun. With the wooden bat here and
        // the vampire away that look-up gives 200, so the answer is 0 even though a creature has
        // the name.
        EXPECT_EQ(CreatureNumberOf(t.g, "BAT", {}), c.Expected >= 300 ? c.Expected : 0);
    }
}

TEST(ParserNouns, SynonymMatchingAndTheParsedShortcut) {
    ParserWorld t;
    const int rope = t.AddNoun("ROPE", "FRAYED", 2, " CORD LINE ");
    const int key = t.AddNoun("KEY", "BRASS");
    const int guard = t.AddCreature("GUARD", "BURLY");
    EXPECT_EQ(NounNumberOf(t.g, "LINE", {}), rope);
    EXPECT_EQ(NounNumberOf(t.g, "ROPE", {}), 0);
    EXPECT_EQ(NounNumberOf(t.g, "LIN", {}), 0);
    EXPECT_EQ(NounNumberOf(t.g, "", {}), 0);
    EXPECT_EQ(CreatureNumberOf(t.g, "GUARD", {}), guard);
    EXPECT_EQ(CreatureNumberOf(t.g, "KEY", {}), 0);
    EXPECT_EQ(CreatureNumberOf(t.g, "NOTHING", {}), 0);

    // A word already settled by the parser keeps its number.
    t.g.Play.Parsed.Noun = "WIDGET";
    t.g.Play.Parsed.NounNumber = 250;
    t.g.Play.Parsed.Object = "KEY";
    t.g.Play.Parsed.ObjectNumber = static_cast<std::int16_t>(guard);
    EXPECT_EQ(NounNumberOf(t.g, "WIDGET", {}), 250);
    EXPECT_EQ(NounNumberOf(t.g, "KEY", {}), guard);
    // Number 0 turns the shortcut off, and the same word is searched for among the records again.
    t.g.Play.Parsed.ObjectNumber = 0;
    EXPECT_EQ(NounNumberOf(t.g, "KEY", {}), key);
}

TEST(ParserNouns, LoadedCountsOutsideTheirRangesAreSafe) {
    ParserWorld t;
    t.AddNoun("KEY", "BRASS");
    t.AddCreature("GUARD", "BURLY");
    // Both bounds lie below the first number of their kind, 200 and 300, so there is nothing to
    // search, not even the records just added.
    t.g.Play.World.State.LastNoun = 150;
    t.g.Play.World.State.LastCreature = -3;
    EXPECT_EQ(NounNumberOf(t.g, "KEY", {}), 0);
    EXPECT_EQ(NounNumberOf(t.g, "GUARD", {}), 0);
    EXPECT_FALSE(IsKnownNoun(t.g, "KEY"));
    WordList w = Tokenise(t.g, "GET BRASS KEY");
    EXPECT_EQ(StripAdjective(t.g, w, 2).str(), "");

    // These bounds lie far beyond the arrays. The look-ups have to stop at the last slot, and the
    // names put there show that this slot is still reached.
    t.g.Play.World.State.LastNoun = 32000;
    t.g.Play.World.State.LastCreature = 32000;
    t.g.Play.World.Creatures[kMaxCreature - kFirstCreature].Name = "LAST";
    t.g.Play.World.Nouns[kMaxNoun - kFirstNoun].Name = "LAST";
    EXPECT_EQ(NounNumberOf(t.g, "KEY", {}), 200);
    EXPECT_EQ(NounNumberOf(t.g, "ZZZ", {}), 0);
    EXPECT_TRUE(IsCreatureWord(t.g, "LAST"));
    EXPECT_EQ(CreatureNumberOf(t.g, "GUARD", {}), 300);
    t.g.Play.Parsed =
        ParseCommand(t.g, t.g.Play.Parsed, Line("GET LAST"), testing::LineSetting(t.g));
    EXPECT_EQ(t.g.Play.Parsed.NounNumber, 299);
    EXPECT_EQ(t.g.Play.Parsed.Noun.str(), "LAST");
}

// The index of names built at load gives every look-up the same answer as
// searching the records, synonym lists with odd blanks included.
TEST(ParserNouns, IndexedNamesAnswerAsTheRecordsDo) {
    ParserWorld t;
    t.AddNoun("KEY", "BRASS", 3);
    t.AddNoun("KEY", "IRON");
    // This list has no blank at either end and a doubled one inside; both ways of looking up have
    // to split it alike.
    t.AddNoun("ROPE", "FRAYED", 2, "CORD  LINE ROPE A");
    t.AddNoun("BOX", "RED", 2, " TRUNK CHEST");
    t.AddNoun("LAMP", "OLD", 3, " LAMP A_SYNONYM_LONGER_THAN_ANY_NAME LIGHT ");
    t.AddNoun("", "PLAIN");
    t.AddCreature("GUARD", "BURLY");
    t.AddCreature("KEY", "LIVING", 2);
    t.AddCreature("DOG", "SMALL", 3, " HOUND KEY ");
    // LINE ROPE spans two neighbouring synonyms, which a plain search for text inside the list
    // could take for a match.
    const char* words[] = {"KEY",
                           "ROPE",
                           "CORD",
                           "LINE",
                           "A",
                           "BOX",
                           "TRUNK",
                           "CHEST",
                           "LAMP",
                           "LIGHT",
                           "A_SYNONYM_LONGER_THAN_ANY_NAME",
                           "GUARD",
                           "DOG",
                           "HOUND",
                           "",
                           "NONE",
                           "ke",
                           "LINE ROPE"};
    struct Answer {
        int Number, Creature, Candidates;
        bool Ambiguous, NounWord, CreatureWord;
        bool operator==(const Answer&) const = default;
    };
    auto ask = [&](const char* word, const char* adjective) {
        // Clears what the previous question left, because a stored word and number could otherwise
        // answer this one.
        t.g.Play.Parsed = {};
        Answer a{};
        a.Number = NounNumberOf(t.g, word, Word(adjective));
        a.Ambiguous = t.g.Play.Parsed.Ambiguous;
        a.Candidates = t.g.Play.Parsed.CandidateCount;
        a.Creature = CreatureNumberOf(t.g, word, Word(adjective));
        a.NounWord = IsNounWord(t.g, word);
        a.CreatureWord = IsCreatureWord(t.g, word);
        return a;
    };
    for (const char* adjective : {"", "IRON", "LIVING", "SMALL"}) {
        for (const char* word : words) {
            SCOPED_TRACE(std::string(word) + " / " + adjective);
            // Emptying the index sends the look-ups to the records. This answer has to be taken
            // before IndexThingNames fills the index for the second one.
            t.g.Story.Vocabulary.Things = {};
            const Answer searched = ask(word, adjective);
            IndexThingNames(t.g.Story.Vocabulary, t.g.Play.World);
            ASSERT_TRUE(t.g.Story.Vocabulary.Things.Built);
            const Answer indexed = ask(word, adjective);
            EXPECT_TRUE(searched == indexed);
            // The comparison of whole answers reports just true or false; this one shows both
            // numbers when they differ.
            EXPECT_EQ(searched.Number, indexed.Number);
        }
    }
}

}  // namespace
}  // namespace yarne
