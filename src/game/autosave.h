// The game kept after every step in an autosave beside the saved games, and
// offered again at the next start.
#pragma once

#include <string>

namespace yarne {

struct Game;

// The autosave's file name: the game's base name and ".AUTOSAVE". RESTORE
// lists only names ending in ".$AV", and a typed save name of 4 characters
// or more gets ".$AV", so neither ever meets it.
std::string AutosaveName(const Game& g);

// Writes the whole play as it stands (when the autosave is on); a failed
// write is said once, with the system's reason, and play goes on.
void WriteAutosave(Game& g);
// Removes the autosave: the game is over. A file that stays is said so.
void RemoveAutosave(Game& g);

// At start-up, with the game loaded: when an autosave of this game is
// there, asks whether to resume it (Y or N; any other answer asks again).
// True when the game was resumed (the room is shown); false when the game
// starts afresh. One that cannot be resumed (damaged, of another game, or
// of other files of this game) is said so and set aside under its name +
// ".OLD". A declined one stays until the first step.
bool OfferResume(Game& g);

// Makes this run the autosave's one owner, at start-up and at /AUTOSAVE
// ON: another program playing the game in the same folder keeps it. True
// when the autosave is off or now this run's (what interrupted writes of
// it left is then removed); false when another program holds it: the
// autosave is then turned off, and neither written, offered nor removed.
bool ClaimAutosave(Game& g);
// Says, in one line, that the game is played elsewhere and this run keeps
// no autosave.
void SayAutosaveHeld(Game& g);

// Whether there is an autosave to offer (the autosave is on and its file is there).
bool AutosaveWaiting(Game& g);

}  // namespace yarne
