// The reference of every built-in verb, for game authors: written from the
// parser's and the dispatch's own tables, as Markdown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yarne::build {

// What a built-in verb does by itself and which fields it reads, in the
// author's terms.
struct VerbMeaning {
    std::string_view Verb;
    std::string_view Does;
    std::string_view Reads;
};
const std::vector<VerbMeaning>& VerbMeanings();

// The words the player may type for a verb, besides its name: its short
// forms and the words and phrases the parser folds into it.
std::vector<std::string> VerbAlsoTyped(std::string_view verb);

std::string VerbReference();

}  // namespace yarne::build
