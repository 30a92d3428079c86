// YARNE's own notes to the player: bracketed lines beside the game's text.
#pragma once

#include <string>
#include <string_view>

namespace yarne {

struct Game;

// Writes `text` (its brackets included) in lines of at most 80 columns,
// broken at blanks; each later line starts with a blank. A word longer
// than a line stands alone on its line.
void SayNote(Game& g, std::string_view text);

// The lines SayNote writes for `text`.
std::string NoteLines(std::string_view text);

// The system's reason for the disk's last failure, after ": ", or nothing
// when the disk cannot tell.
std::string ReasonOf(Game& g);

}  // namespace yarne
