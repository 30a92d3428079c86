// Saving the game to a file and restoring it.
#pragma once

#include <string>
#include <string_view>

#include "game/save_file.h"

namespace yarne {

struct Game;
class Disk;

// The SAVE and RESTORE verbs.
void SaveGame(Game& g);
// RESTORE is true when the game was restored.
bool RestoreGame(Game& g);

// The header a save of the running game carries.
SaveHeader RunningSaveHeader(const Game& g);

// Puts a save in place of `name` in one step, so an old file of that name
// stays whole until the new one is (the disk's ReplaceSave: on the file
// system a fresh file of its own, renamed over the name).
bool WriteSaveSafely(Disk& disk, const std::string& name, std::string_view bytes);

// Puts a state read from a saved game into the running game: the placement
// links and the name index are worked out again.
void PutSavedState(Game& g, const PlayState& p);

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
