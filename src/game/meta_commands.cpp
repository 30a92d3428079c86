#include "game/meta_commands.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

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
    OwnCommandEffect (*Run)(Game& g, std::string_view argument);
};

OwnCommandEffect ShowHelp(Game& g, std::string_view);
OwnCommandEffect Undo(Game& g, std::string_view);
OwnCommandEffect Redo(Game& g, std::string_view);
OwnCommandEffect SetAutosave(Game& g, std::string_view argument);
OwnCommandEffect ShowVersion(Game& g, std::string_view);

constexpr std::array<OwnCommand, 5> kCommands{{
    {"/HELP", "these commands", ShowHelp},
    {"/UNDO", "takes back the last move (also Ctrl-U in the terminal and browser)", Undo},
    {"/REDO", "plays a move taken back again", Redo},
    {"/AUTOSAVE", "ON or OFF: keep the game in a file after every move", SetAutosave},
    {"/VERSION", "the version of YARNE", ShowVersion},
}};

// The keys and the game's own commands a player most often looks for. The
// plain stream from a pipe has no undo key and its text stays as it was:
// they are shown where the notes are.
struct HelpLine {
    std::string_view Name;
    std::string_view Help;
};
constexpr std::array<HelpLine, 7> kKeysAndGameCommands{{
    {"?", "the key chart (on an empty line)"},
    {"Ctrl-U", "takes back the last move, as /UNDO"},
    {"SAVE", "keeps the game in a file of the name you give"},
    {"RESTORE", "lists the saved games and plays one on"},
    {"SCRIPT", "copies the game to the printer file (UNSCRIPT stops)"},
    {"COLORS", "the screen's colours (COLORS DEFAULT, COLORS MONO)"},
    {"QUIT", "ends the game"},
}};

// The line editor's keys, where it edits the line.
constexpr std::array<HelpLine, 4> kEditingKeys{{
    {"Left/Right", "move in the line typed; Home and End go to its ends"},
    {"Up/Down", "with a line begun, the earlier lines that start with it"},
    {"Ctrl-P/N", "the previous and the next line typed (in the terminal)"},
    {"Esc", "erases the line typed, as Ctrl-U does with a line begun"},
}};

void ShowHelpLine(Game& g, std::string_view name, std::string_view help) {
    std::string line = "  " + std::string(name);
    line.resize(13, ' ');
    OutLn(g, line + std::string(help));
}

OwnCommandEffect ShowHelp(Game& g, std::string_view) {
    OutLn(g, "YARNE's own commands (a line starting with \"/\"):");
    for (const OwnCommand& c : kCommands) ShowHelpLine(g, c.Name, c.Help);
    if (!g.Console.Notes) return OwnCommandEffect::None;
    OutLn(g, "Keys, and the game's own commands:");
    for (const HelpLine& h : kKeysAndGameCommands) ShowHelpLine(g, h.Name, h.Help);
    if (g.Console.LineEditing)
        for (const HelpLine& h : kEditingKeys) ShowHelpLine(g, h.Name, h.Help);
    return OwnCommandEffect::None;
}

OwnCommandEffect ShowVersion(Game& g, std::string_view) {
    OutLn(g, g.Extras.Version.empty() ? std::string("YARNE") : g.Extras.Version);
    return OwnCommandEffect::None;
}

// After an undo or a redo: what was moved over named, the room described
// again.
OwnCommandEffect ShowMove(Game& g, std::string_view what, const StepChanges& step) {
    OutLn(g, "[" + std::string(what) + ": " + step.Typed.str() + "]");
    OutBlankLine(g);
    DescribeRoom(g, Detail::Full);
    AbsorbChanges(g.Extras.History, g.Play);
    WriteAutosave(g);
    return OwnCommandEffect::GameMoved;
}

OwnCommandEffect Undo(Game& g, std::string_view) {
    return UndoLastMove(g);
}

OwnCommandEffect Redo(Game& g, std::string_view) {
    if (const StepChanges* step = RedoStep(g.Extras.History, g.Play))
        return ShowMove(g, "Redone", *step);
    OutLn(g, "[Nothing to redo.]");
    return OwnCommandEffect::None;
}

OwnCommandEffect SetAutosave(Game& g, std::string_view argument) {
    AutosaveState& a = g.Extras.Autosave;
    if (!a.Available) {
        OutLn(g, "[There is no autosave here.]");
        return OwnCommandEffect::None;
    }
    if (argument == "ON") {
        a.On = true;
        if (!ClaimAutosave(g)) {
            SayAutosaveHeld(g);
            return OwnCommandEffect::None;
        }
        a.FailureSaid = false;
        WriteAutosave(g);
    } else if (argument == "OFF") {
        RemoveAutosave(g);
        a.On = false;
    } else if (!argument.empty()) {
        OutLn(g, "[Type /AUTOSAVE ON or /AUTOSAVE OFF.]");
        return OwnCommandEffect::None;
    }
    OutLn(g, a.On ? "[Autosave is on: the game is kept in " + AutosaveName(g) + ".]"
                  : std::string("[Autosave is off.]"));
    return OwnCommandEffect::None;
}

const OwnCommand* FindCommand(std::string_view name) {
    for (const OwnCommand& c : kCommands)
        if (c.Name == name) return &c;
    return nullptr;
}

// A line the game did not understand whose verb is one of YARNE's own
// commands without its "/": the command's name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kOwnVerbs{{
    {"UNDO", "[To take back the last move, type /UNDO.]"},
    {"REDO", "[To play a move taken back again, type /REDO.]"},
}};

}  // namespace

OwnCommandEffect UndoLastMove(Game& g) {
    if (const StepChanges* step = UndoStep(g.Extras.History, g.Play))
        return ShowMove(g, "Undone", *step);
    OutLn(g, "[Nothing to undo.]");
    return OwnCommandEffect::None;
}

void PointToOwnCommand(Game& g, const Line& typed) {
    if (!g.Extras.Commands || !g.Console.Notes || !g.Play.Parsed.CommandFailed) return;
    const std::string line = TrimUpper(typed.view());
    const std::string verb = line.substr(0, line.find(' '));
    for (const auto& [name, pointer] : kOwnVerbs)
        if (verb == name) SayNote(g, pointer);
}

bool IsOwnCommand(const Game& g, const Line& typed) {
    return g.Extras.Commands && !typed.empty() && typed[0] == '/';
}

OwnCommandEffect RunOwnCommand(Game& g, const Line& typed) {
    RestartLineCount(g);
    const std::string line = TrimUpper(typed.view());
    const std::size_t blank = line.find(' ');
    const std::string name = line.substr(0, blank);
    const std::string argument =
        blank == std::string::npos ? std::string() : TrimUpper(line.substr(blank + 1));
    if (const OwnCommand* c = FindCommand(name)) return c->Run(g, argument);
    OutLn(g, "[" + name + " is not one of YARNE's commands: type /HELP for them.]");
    return OwnCommandEffect::None;
}

void AfterPlayedLine(Game& g, const Line& typed) {
    if (!g.Extras.Commands) return;
    const ParserMemory before = g.Extras.History.Parser;
    const bool step = RecordStep(g.Extras.History, g.Play, typed);
    // A line the parser refused is no step, but what it left in the parser's
    // memory is read by the next line: the autosave this run keeps has it
    // too (a kept game declined at the start stays until the first step).
    const bool remembered = g.Extras.Autosave.Written && !(g.Extras.History.Parser == before);
    if (step || remembered) WriteAutosave(g);
}

}  // namespace yarne
