// The game's own verb words: the words of its synonym lines, and the verb
// slot each comes to when the player types it, as the parser folds it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/game_data.h"

namespace yarne::build {

// The slot that the parser folds `word`, typed alone as the first word of a
// sentence, into (its short forms and built-in foldings first, then the
// game's synonym lines, the highest slot that lists it), or -1 when it
// comes to no verb. Room words are left out: they mean a verb in one room.
int TypedVerbSlot(const GameData& game, std::string_view word);

// A word of a synonym line: the slot whose line lists it and the slot the
// player reaches by typing it (another when a higher line lists it too, or
// when the parser folds it into a built-in verb first).
struct GameVerbWord {
    std::string Word;
    int ListedUnder = 0;
    int Slot = -1;
};
std::vector<GameVerbWord> GameVerbWords(const GameData& game);

// True when `word` is one of the words of the game's synonym lines.
bool IsGameVerbWord(const GameData& game, std::string_view word);

// "The game's own verb words:" and a line for each, "  RING: DUMMY_VERB2
// (slot 58)", then the rooms' own words, "  PRAY, in Chapel: DUMMY_VERB5
// (slot 70)"; empty when the game has none.
std::string VerbWordListing(const GameData& game);

}  // namespace yarne::build
