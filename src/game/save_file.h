// The saved-game file: one value per line, CR LF line ends. Writing and
// reading share one description of the lines, so the two always agree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/play_state.h"
#include "world/world.h"

namespace yarne {

// What a saved game holds besides the world: the game it belongs to and the
// size of that game's description file when it was saved.
struct SaveHeader {
    std::string GameIdentity;
    long DescriptionRecords = 0;
};

// The whole file for `p` (its SaveCount is written as it stands).
std::string EncodeSavedGame(const SaveHeader& header, const PlayState& p);
// The same for the world's play state.
std::string EncodeSavedGame(const SaveHeader& header, const World& w);

enum class SaveFileProblem {
    None,
    OtherGame,            // the first line names another game
    DescriptionsChanged,  // the description file is not the one it was saved with
    Damaged,              // a line is missing or holds no usable value
};

struct DecodedSave {
    SaveFileProblem Problem = SaveFileProblem::None;
    std::string SavedIdentity;  // the first line, up to 22 characters
    World Restored;             // the running world with the saved values in place
};

struct DecodedState {
    SaveFileProblem Problem = SaveFileProblem::None;
    std::string SavedIdentity;  // the first line, up to 22 characters
    PlayState Restored;         // the running state with the saved values in place
    std::size_t LinesRead = 0;  // the file's lines the saved game took (on success)
};

// Reads and checks the whole file against the running game's state `p` and
// what the header of the running game says. On success, Restored holds `p`
// with every saved value in place (RestoreCount as it was saved); the
// placement links are the caller's to derive again (RelinkPlacedNouns).
DecodedState DecodeSavedState(const SaveHeader& running, const PlayState& p,
                              std::string_view bytes);

// Reads and checks the whole file against the running game `w` and what the
// header of the running game says. Nothing of `w` changes. On success,
// Restored holds `w` with every saved value in place, RestoreCount as it was
// saved, and the placement links derived again from the position texts.
DecodedSave DecodeSavedGame(const SaveHeader& running, const World& w, std::string_view bytes);

// A number line: an optional minus and digits, within 16 bits.
bool ParseSavedNumber(std::string_view line, std::int16_t& value);

// The links between placed nouns and their anchors are not saved: each noun
// whose PositionText is set is linked to the noun its text names (as PUT
// would have linked it), and IsAnchor marks the nouns something is placed
// by. `before` is the world before the restore: a text that names no noun
// keeps the link it had there when the text itself is unchanged.
void RelinkPlacedNouns(World& w, const World& before);

}  // namespace yarne
