// The index of the game's verb synonyms gives what searching every synonym
// line for " WORD " gives: the highest line that lists the word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/vocabulary.h"
#include "world/text.h"

namespace yarne {
namespace {

// The plain search the index stands for.
int SearchedVerb(const Vocabulary& v, const Word& word) {
    int found = -1;
    for (int i = 1; i < kVerbCount; ++i)
        if (ListHasWord(v.VerbSynonyms[i].view(), word.view())) found = i;
    return found;
}

Vocabulary WithLines(const std::vector<std::pair<int, std::string>>& lines) {
    Vocabulary v;
    v.VerbSynonyms.fill(Line("none"));
    for (const auto& [slot, line] : lines) v.VerbSynonyms[slot] = line;
    return v;
}

TEST(SynonymIndex, AnswersAsTheSearchOfEveryLineDoes) {
    Vocabulary v = WithLines({
        {0, " NEVER "},                                  // slot 0 is not searched
        {33, " GRAB SNATCH "},                           //
        {56, " DIG  SHOVEL "},                           // two blanks: the empty word
        {57, "RAW SHOVEL"},                              // no blank before RAW or after SHOVEL
        {60, " GRAB "},                                  // a later line wins
        {61, " A"},                                      //
        {62, " " + std::string(30, 'X') + " TOOLONG "},  // a word longer than any typed one
    });
    const std::vector<std::string> words = {"GRAB", "SNATCH", "DIG",     "SHOVEL", "RAW",  "NEVER",
                                            "A",    "",       "TOOLONG", "GRA",    "NONE", "XXXX"};
    for (const std::string& w : words)
        EXPECT_EQ(SynonymVerb(v, Word(w)), SearchedVerb(v, Word(w))) << w;
    EXPECT_EQ(SynonymVerb(v, Word("GRAB")), 60);
    EXPECT_EQ(SynonymVerb(v, Word("")), 56);
}

TEST(SynonymIndex, FollowsALineChangedAfterTheFirstLookUp) {
    Vocabulary v = WithLines({{33, " GRAB "}});
    EXPECT_EQ(SynonymVerb(v, Word("GRAB")), 33);
    v.VerbSynonyms[40] = " GRAB ";
    v.SynonymsIndexed = false;
    EXPECT_EQ(SynonymVerb(v, Word("GRAB")), 40);
}

}  // namespace
}  // namespace yarne
