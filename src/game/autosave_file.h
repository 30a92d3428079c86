// The autosave's file. It begins as a saved game of the same moment would
// (RESTORE reads it as one when it is copied to a ".$AV" name, and stops
// after the saved game's last line), then goes on with YARNE's own section:
// the line "YARNE AUTOSAVE" and one "NAME VALUE" line per fact, CR LF ended
// like the rest. The facts are the game's digest and what a saved game does
// not hold of the play: the rest of the game state, the marks of rooms,
// things and creatures, the scripts' marks and the parser's memory. A reader
// passes over names it does not know; a file without the section is an
// autosave of an earlier YARNE, resumed from the saved game alone.
#pragma once

#include <string>
#include <string_view>

#include "game/save_file.h"
#include "state/history.h"
#include "state/parsed_command.h"
#include "state/play_state.h"

namespace yarne {

// The whole play of a moment, as undo takes it.
struct KeptGame {
    PlayState Play;
    ScriptMarks Script;
    ParserMemory Parser;
};

inline constexpr std::string_view kAutosaveSection = "YARNE AUTOSAVE";

// The whole file; `digest` is left out when it is empty.
std::string EncodeAutosave(const SaveHeader& header, std::string_view digest, const KeptGame& k);

enum class KeptProblem {
    None,
    Damaged,      // unreadable, or a line holds no usable value
    OtherGame,    // it names another game
    GameChanged,  // the game's files are not those it was kept with
};

struct DecodedAutosave {
    KeptProblem Problem = KeptProblem::None;
    // The section was there: Kept is the whole play of the moment it was
    // written. Without it, Kept holds the saved game's values over `now`.
    bool Whole = false;
    // Every thing's link to the thing it lies by was kept (else the caller
    // derives them again from the position texts, as a RESTORE does).
    bool LinksKept = false;
    KeptGame Kept;
};

// Reads and checks the file against the running game: its header, its
// digest (`digest`; a file that carries none is checked by its header
// alone) and `now`, the running game's play, which gives every value the
// file does not hold.
DecodedAutosave DecodeAutosave(const SaveHeader& running, std::string_view digest,
                               const KeptGame& now, std::string_view bytes);

}  // namespace yarne
