#include "game/meta_commands.h"

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"
#include "game/autosave.h"
#include "state/game.h"
#include "state/history.h"
#include "texts/room_description.h"
#include "world/text.h"

namespace yarne {
namespace {

struct OwnCommand {
    std::string_view Name;
    std::string_view Help;
    void (*Run)(Game& g, std::string_view argument);
};

void ShowHelp(Game& g, std::string_view);
void Undo(Game& g, std::string_view);
void Redo(Game& g, std::string_view);
void SetAutosave(Game& g, std::string_view argument);
void ShowVersion(Game& g, std::string_view);

constexpr std::array<OwnCommand, 5> kCommands{{
    {"/HELP", "these commands", ShowHelp},
    {"/UNDO", "takes back the last move (also Ctrl-U in the terminal and browser)", Undo},
    {"/REDO", "plays a move taken back again", Redo},
    {"/AUTOSAVE", "ON or OFF: keep the game in a file after every move", SetAutosave},
    {"/VERSION", "the version of YARNE", ShowVersion},
}};

void ShowHelp(Game& g, std::string_view) {
    OutLn(g, "YARNE's own commands (a line starting with \"/\"):");
    for (const OwnCommand& c : kCommands) {
        std::string line = "  " + std::string(c.Name);
        line.resize(13, ' ');
        OutLn(g, line + std::string(c.Help));
    }
}

void ShowVersion(Game& g, std::string_view) {
    OutLn(g, g.Extras.Version.empty() ? std::string("YARNE") : g.Extras.Version);
}

// After an undo or a redo: what was moved over named, the room described
// again.
void ShowMove(Game& g, std::string_view what, const StepChanges& step) {
    g.Status.Known = false;
    OutLn(g, "[" + std::string(what) + ": " + step.Typed.str() + "]");
    OutBlankLine(g);
    DescribeRoom(g, Detail::Full);
    AbsorbChanges(g.Extras.History, g.World, g.Script, g.Parsed);
    WriteAutosave(g);
}

void Undo(Game& g, std::string_view) {
    if (const StepChanges* step = UndoStep(g.Extras.History, g.World, g.Script, g.Parsed))
        ShowMove(g, "Undone", *step);
    else
        OutLn(g, "[Nothing to undo.]");
}

void Redo(Game& g, std::string_view) {
    if (const StepChanges* step = RedoStep(g.Extras.History, g.World, g.Script, g.Parsed))
        ShowMove(g, "Redone", *step);
    else
        OutLn(g, "[Nothing to redo.]");
}

void SetAutosave(Game& g, std::string_view argument) {
    AutosaveState& a = g.Extras.Autosave;
    if (!a.Available) {
        OutLn(g, "[There is no autosave here.]");
        return;
    }
    if (argument == "ON") {
        a.On = true;
        if (!ClaimAutosave(g)) {
            SayAutosaveHeld(g);
            return;
        }
        a.FailureSaid = false;
        WriteAutosave(g);
    } else if (argument == "OFF") {
        RemoveAutosave(g);
        a.On = false;
    } else if (!argument.empty()) {
        OutLn(g, "[Type /AUTOSAVE ON or /AUTOSAVE OFF.]");
        return;
    }
    OutLn(g, a.On ? "[Autosave is on: the game is kept in " + AutosaveName(g) + ".]"
                  : std::string("[Autosave is off.]"));
}

const OwnCommand* FindCommand(std::string_view name) {
    for (const OwnCommand& c : kCommands)
        if (c.Name == name) return &c;
    return nullptr;
}

}  // namespace

bool IsOwnCommand(const Game& g, const Line& typed) {
    return g.Extras.Commands && !typed.empty() && typed[0] == '/';
}

void RunOwnCommand(Game& g, const Line& typed) {
    g.Console.LinesOutput = 0;
    const std::string line = TrimUpper(typed.view());
    const std::size_t blank = line.find(' ');
    const std::string name = line.substr(0, blank);
    const std::string argument =
        blank == std::string::npos ? std::string() : TrimUpper(line.substr(blank + 1));
    if (const OwnCommand* c = FindCommand(name)) {
        c->Run(g, argument);
        return;
    }
    OutLn(g, "[" + name + " is not one of YARNE's commands: type /HELP for them.]");
}

void AfterPlayedLine(Game& g, const Line& typed) {
    if (!g.Extras.Commands) return;
    const ParserMemory before = g.Extras.History.Parser;
    const bool step = RecordStep(g.Extras.History, g.World, g.Script, g.Parsed, typed);
    // A line the parser refused is no step, but what it left in the parser's
    // memory is read by the next line: the autosave this run keeps has it
    // too (a kept game declined at the start stays until the first step).
    const bool remembered = g.Extras.Autosave.Written && !(g.Extras.History.Parser == before);
    if (step || remembered) WriteAutosave(g);
}

}  // namespace yarne
