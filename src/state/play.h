// The play: everything that playing changes and a later line reads, as one
// record. Undo and the autosave take it and put it back (the parsed
// command's part that later lines read, ParserMemory); SAVE and RESTORE the
// part that a saved game holds.
#pragma once

#include "state/commands.h"
#include "state/parsed_command.h"
#include "world/world.h"

namespace yarne {

struct Play {
    yarne::World World;
    ScriptMarks Script;
    // The sentence being carried out; between lines, the parser's memory of
    // the last one (what IT stands for, the last lookup's adjective, ...).
    ParsedCommand Parsed;
};

}  // namespace yarne
