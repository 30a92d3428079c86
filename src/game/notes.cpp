/*
 * Turns the disk's last failure into a suffix for a note.
 */
#include "game/notes.h"

#include "platform/disk.h"
#include "state/game.h"

namespace yarne {

std::string ReasonOf(Game& g) {
    const std::string reason = g.Disk.LastTrouble();
    return reason.empty() ? std::string() : ": " + reason;
}

}  // namespace yarne
