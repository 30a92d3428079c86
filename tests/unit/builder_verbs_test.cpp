// The builder and the game's verbs: the verb reference written from the
// parser's and the dispatch's tables, and the game's own verb words where a
// command entry names its verb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/source.h"
#include "builder/verb_reference.h"
#include "state/vocabulary.h"

namespace yarne::build {
namespace {

TEST(VerbReference, EveryBuiltInVerbHasItsRowInSlotOrder) {
    const auto& names = BuiltInVerbNames();
    const auto& meanings = VerbMeanings();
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
    for (const Case& c : cases) EXPECT_EQ(VerbAlsoTyped(c.Verb), c.Words) << c.Verb;
}

TEST(VerbReference, TheTableSaysWhatEachVerbTakes) {
    const std::string table = VerbReference();
    for (const char* row :
         {"| 33 | `GET` | `PICK UP`, `TAKE` | NOUN or ALL |", "| 1 | `NORTH` | `N` | nothing",
          "| 29 | `PUT` | `PLACE` | NOUN [PREPOSITION OBJECT] |",
          "| 40 | `SHOW` |  | the noun `SCORE`, `EXITS` |", "| 56 to 105 | `DUMMY_VERB1` ..."})
        EXPECT_NE(table.find(row), std::string::npos) << row << "\n" << table;
}

}  // namespace
}  // namespace yarne::build
