// Cutting a sentence into words.
#include "console/console.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "world/text.h"

namespace yarne {
namespace {

constexpr char kApostrophe = 39;

std::size_t SkipSeparators(std::string_view text, std::size_t p) {
    while (p < text.size() && !IsWordChar(text[p])) ++p;
    return p;
}

void RemoveNoiseWords(WordList& words) {
    int k = 1;
    while (k <= words.Count) {
        // After a removal the next word has moved into slot k, so k stays put; stepping on would
        // miss the second of two noise words in a row.
        if (IsNoiseWord(words.W[k].view()))
            RemoveWord(words, k);
        else
            ++k;
    }
}

}  // namespace

Word WordAt(const WordList& words, int position) {
    if (position < 1 || position > kMaxSentenceWords) return {};
    return words.W[position];
}

void RemoveWord(WordList& words, int position) {
    if (position < 1 || position > words.Count) return;
    // The shift runs over the whole table, not just to Count, and the last slot, which has nothing
    // to take over, is then cleared.
    for (int k = position; k < kMaxSentenceWords; ++k) words.W[k] = words.W[k + 1];
    words.W[kMaxSentenceWords].clear();
    --words.Count;
}

WordList Tokenise(GameParts& g, ParsedCommand& command, std::string_view text) {
    WordList words;
    std::size_t p = SkipSeparators(text, 0);
    while (p < text.size() && words.Count < kMaxSentenceWords) {
        ++words.Count;
        std::string word;
        // p stands on a word character here, so each pass takes at least one and the outer loop
        // ends.
        while (p < text.size() && (IsWordChar(text[p]) || text[p] == kApostrophe))
            word.push_back(text[p++]);
        words.W[words.Count] = word;  // cut at the word width
        p = SkipSeparators(text, p);
    }
    // Separators are already skipped, so p short of the end means one more word. Noise words still
    // count towards the limit, and the words that fitted are returned even on failure.
    if (words.Count == kMaxSentenceWords && p < text.size()) {
        OutLn(g, "Too many words in sentence");
        command.CommandFailed = true;
    }
    RemoveNoiseWords(words);
    return words;
}

WordList Tokenise(GameParts& g, std::string_view text) {
    return Tokenise(g, g.Play.Parsed, text);
}

}  // namespace yarne
