// How one run is to go, as the player or the page asked for it: built by the
// program's front end before the game starts and handed to the engine with
// the platform and the disk. Nothing changes it afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace yarne {

// What the front end gives the run of YARNE's additions to the old program.
// All of it is off unless the front end asks for it, and none of it is used
// under RunOptions::Strict.
struct RunAdditions {
    // YARNE's own "/" commands, undo and redo, and the undo key.
    bool Commands = false;
    // A bracketed note after the game's own failure texts, naming the file
    // and the system's reason: for a player at a terminal or a page.
    bool Notes = false;
    // The front end can keep the game in an autosave (/AUTOSAVE turns it on
    // and off); AutosaveOn keeps it from the start.
    bool AutosaveKept = false;
    bool AutosaveOn = false;
    // When the game ends (death for good, a win, an ending room), the player
    // may take the last move back, restore, restart or quit: for a player at
    // a terminal or a page, never in the plain stream from a pipe.
    bool EndChoices = false;
    // The line editor of today: the cursor keys edit a typed line and recall
    // earlier ones, the shortcut keys act on an empty line only, Escape and
    // Ctrl-U erase the line, and keys typed during the title's wait are
    // dropped; for a player at a terminal or a page.
    bool LineEditing = false;
    // What /VERSION says; without it, "YARNE".
    std::string Version{};
};

struct RunOptions {
    // The seed of the random numbers; without one, the clock gives it.
    std::optional<std::uint32_t> Seed{};
    // The RETURN pause after a screenful (the game's other pauses stay).
    bool Paging = true;
    // Where printer 1 writes, for a front end whose printer is a file.
    std::string PrinterPath = "YARNE.PRN";
    // The player named the printer (not the default above): it may be a
    // device or a named pipe, and a link there is followed.
    bool PrinterNamed = false;
    // The printer file gets the printer's bytes as the game sends them, not
    // the lines as read.
    bool PrinterRaw = false;
    // Typed letters are shown in capitals (the game's parameter /L turns
    // this off for the run).
    bool UpperCaseEcho = true;
    // None of YARNE's additions to the old program.
    bool Strict = false;
    // The additions, when not Strict.
    RunAdditions Additions{};
};

// A seed written as YARNE_SEED takes it: a decimal number (taken modulo
// 2^32), or nothing for any other text.
std::optional<std::uint32_t> ReadSeed(const std::string& text);
// The seed of a run given none: from the clock.
std::uint32_t ClockSeed();

}  // namespace yarne
