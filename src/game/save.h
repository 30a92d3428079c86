// Saving the game to a file and restoring it.
#pragma once

#include <string>
#include <string_view>

namespace yarne {

struct Game;

// The SAVE and RESTORE verbs.
void SaveGame(Game& g);
void RestoreGame(Game& g);

// Lists the saved games on the disk (at most 31, by name); false when there
// are none.
bool ListSavedGames(Game& g);

// The file name a typed answer stands for. An answer of 4 or more
// characters gets ".$AV" unless it already ends in it; 1 to 3 characters are
// used as they are. Blanks around the answer do not count.
struct SaveName {
    enum class Kind { Empty, Refused, Usable };
    Kind Result = Kind::Empty;
    std::string Name;
};
SaveName FormSaveName(std::string_view answer);

}  // namespace yarne
