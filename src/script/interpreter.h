// The command-script interpreter.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "state/commands.h"
#include "world/fixed_string.h"
#include "world/records.h"

namespace yarne {

struct GameParts;

// Whom a run of the scripts is for: the slot of an addressee (0: the verb
// picks the slot) and the addressee the conditions see (0: none).
struct ScriptAddress {
    std::int16_t Slot = 0;
    std::int16_t Addressee = 0;
};

// Makes `entries` (entry 0 unused) the command table's entries and works out
// the key of each: the one way the entries change.
void ReplaceCommandEntries(CommandTable& table, std::vector<CommandEntry> entries);

// How a run of the scripts left the command: still to be carried out, or
// done (an entry ended it, or the player died).
enum class ScriptEnd { Unhandled, CommandDone };

// Runs the entries of the slot chosen by the verb (or the addressee) for the
// three words; a redirection rewrites them in place. The conditions and
// actions that draw take their numbers from `random`.
ScriptEnd RunCommandScripts(GameParts& g, std::mt19937& random, ScriptAddress to, Word& verb,
                            Word& noun, Word& object);

}  // namespace yarne
