// The builder and the game's verbs: the verb reference written from the
// parser's and the dispatch's tables, and the game's own verb words where a
// command entry names its verb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/source.h"
#include "builder/verb_reference.h"
#include "builder/verb_words.h"
#include "state/vocabulary.h"

namespace yarne::build {
namespace {

// Parses a source and records its mistakes as failures without stopping, then returns the game.
// The tests below come in two groups. The first reads the tables behind the verb reference and
// needs no game. The second adds a command to the bell game, builds it here or through Errors, and
// checks which slot the verb word led to. What counts in both is the slot number, under which
// entries and synonym lines are kept.
GameData Build(std::string_view source) {
    BuildResult r = ParseSource(source, "t.src");
    for (const auto& e : r.Errors) ADD_FAILURE() << e.ToString();
    return r.Game;
}

std::vector<std::string> Errors(std::string_view source) {
    std::vector<std::string> out;
    for (const auto& e : ParseSource(source, "t.src").Errors) out.push_back(e.ToString());
    return out;
}

// RING and TOLL are DUMMY_VERB2's; TAKE, listed under DUMMY_VERB1, is
// folded into GET before the synonym lines are read, and TOLL is listed
// under DUMMY_VERB1 too, where the higher slot (58) wins.
constexpr const char* kBellGame =
    "synonym DUMMY_VERB2 RING TOLL\n"
    "synonym DUMMY_VERB1 TAKE TOLL\n"
    "room nave\n"
    "noun rope\n"
    "  Location nave\n";

TEST(VerbReference, EveryBuiltInVerbHasItsRowInSlotOrder) {
    const auto& names = BuiltInVerbNames();
    const auto& meanings = VerbMeanings();
    // Slots 0 to 55 give 56 rows and the dummy verbs share one more. The loop takes a row's index
    // as its slot, so a row added or moved without its verb's slot shows up as a wrong name.
    ASSERT_EQ(meanings.size(), 57u);  // slots 0 to 55, and the dummy verbs as one
    for (std::size_t slot = 0; slot < meanings.size(); ++slot) {
        EXPECT_EQ(names[slot].view(), meanings[slot].Verb) << "slot " << slot;
        EXPECT_FALSE(meanings[slot].Does.empty()) << meanings[slot].Verb;
    }
}

TEST(VerbReference, TheWordsTypedForAVerbComeFromTheParsersTables) {
    struct Case {
        const char* Verb;
        std::vector<std::string> Words;
    };
    const Case cases[] = {
        {"GET", {"PICK UP", "TAKE"}},
        {"EXAMINE", {"EX", "INSPECT", "CHECK", "LOOK AT", "LOOK IN"}},
        {"EXIT", {"LEAVE"}},
        {"ENTER", {"GO IN", "GO INTO"}},
        {"EXTINGUISH", {"EXT", "PUT OUT"}},
        {"NORTH", {"N"}},
        {"OPEN", {}},
    };
    // The lists are compared in order, and the verb's own name is not among the words. OPEN has no
    // other words and gives an empty list.
    for (const Case& c : cases) EXPECT_EQ(VerbAlsoTyped(c.Verb), c.Words) << c.Verb;
}

TEST(VerbReference, TheTableSaysWhatEachVerbTakes) {
    const std::string table = VerbReference();
    // These are pieces of rows to be found anywhere in the table. Several stop before the row's
    // end, which leaves the rest of the wording free to change.
    for (const char* row :
         {"| 33 | `GET` | `PICK UP`, `TAKE` | NOUN or ALL |", "| 1 | `NORTH` | `N` | nothing",
          "| 29 | `PUT` | `PLACE` | NOUN [PREPOSITION OBJECT] |",
          "| 40 | `SHOW` |  | the noun `SCORE`, `EXITS` |", "| 56 to 105 | `DUMMY_VERB1` ..."})
        EXPECT_NE(table.find(row), std::string::npos) << row << "\n" << table;
}

TEST(GameVerbWords, ACommandMayNameItsVerbByTheGamesOwnWord) {
    struct Case {
        const char* Entry;
        int Slot;
        const char* Verb;
    };
    // TOLL stands on both synonym lines and goes to 58 over 56. TAKE stands on the line of slot 56
    // but ends in slot 33, because it becomes GET first. Case makes no difference, as RING and
    // ring show.
    const Case cases[] = {
        {"command RING rope\n  CommandDone\n", 58, "DUMMY_VERB2"},
        {"command ring rope\n  CommandDone\n", 58, "DUMMY_VERB2"},
        {"command TOLL\n  CommandDone\n", 58, "DUMMY_VERB2"},
        {"command TAKE rope\n  CommandDone\n", 33, "GET"},
        {"command DUMMY_VERB1\n  CommandDone\n", 56, "DUMMY_VERB1"},
    };
    for (const Case& c : cases) {
        const GameData g = Build(std::string(kBellGame) + c.Entry);
        ASSERT_EQ(g.Entries.size(), 1u) << c.Entry;
        // The entry stores the built-in name of the verb, not the game's word that the command was
        // written with.
        EXPECT_EQ(g.Entries[0].VerbWord.str(), c.Verb) << c.Entry;
        EXPECT_EQ(g.FirstEntry[static_cast<std::size_t>(c.Slot)], 1) << c.Entry;
        EXPECT_EQ(g.LastEntry[static_cast<std::size_t>(c.Slot)], 1) << c.Entry;
    }
}

TEST(GameVerbWords, ARedirectMayNameTheGamesOwnWord) {
    const GameData g =
        Build(std::string(kBellGame) + "command PULL rope\n  Redirect RING NOUN ANY\n");
    ASSERT_EQ(g.Entries.size(), 2u);
    // The target is 2000 plus slot 58. RING needs no "slot N" in the source because its synonym
    // line already says which slot is meant.
    EXPECT_EQ(g.Entries[1].TargetSlot, 2058);
    EXPECT_EQ(g.Entries[1].VerbWord.str(), "DUMMY_VERB2");
}

TEST(GameVerbWords, AWordNoSynonymLineListsIsStillNoVerb) {
    EXPECT_EQ(Errors(std::string(kBellGame) + "command CLANG rope\n  CommandDone\n"),
              std::vector<std::string>{
                  "t.src:6: 'CLANG' is not a verb name (ANY, GET, DUMMY_VERB1 ...)"});
    // A room's words mean a verb in that room only: no command names them.
    EXPECT_EQ(
        Errors("room nave\n  RoomVerb DUMMY_VERB5\n  RoomWords PRAY\ncommand PRAY\n  "
               "CommandDone\n"),
        std::vector<std::string>{"t.src:4: 'PRAY' is not a verb name (ANY, GET, DUMMY_VERB1 ...); "
                                 "did you mean PLAY?"});
}

TEST(GameVerbWords, TheListingSaysWhereEachWordLeads) {
    // The listing goes by slot and not by source order: the words of slot 56 come first although
    // the line of slot 58 is written first. TOLL appears once for each line that lists it, and the
    // losing place says why it lost.
    EXPECT_EQ(VerbWordListing(Build(kBellGame)),
              "The game's own verb words:\n"
              "  TAKE: GET (slot 33), not DUMMY_VERB1: the parser folds the word into a "
              "built-in verb first\n"
              "  TOLL: DUMMY_VERB2 (slot 58), not DUMMY_VERB1: the highest synonym line that "
              "lists a word wins\n"
              "  RING: DUMMY_VERB2 (slot 58)\n"
              "  TOLL: DUMMY_VERB2 (slot 58)\n");
    // A game without words of its own gives an empty string, without even the heading.
    EXPECT_EQ(VerbWordListing(Build("room nave\n")), "");
    // The slots of the dummy verbs shown here lie two apart: the first is 56, the second 58, and
    // the fifth 56 + 2 * 4 = 64.
    EXPECT_EQ(VerbWordListing(Build("room nave\n  Name Nave\n  RoomVerb DUMMY_VERB5\n  RoomWords "
                                    "PRAY KNEEL\n")),
              "The game's own verb words:\n"
              "  PRAY, in Nave: DUMMY_VERB5 (slot 64)\n"
              "  KNEEL, in Nave: DUMMY_VERB5 (slot 64)\n");
}

}  // namespace
}  // namespace yarne::build
