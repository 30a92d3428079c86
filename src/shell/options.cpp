/*
 * Turns the argument list into a ProgramOptions, and that, with two environment variables and what
 * is known of the terminal, into the RunOptions the game runs with. Reading goes from left to
 * right and stops at the first mistake, which is kept as text in Error rather than thrown. What
 * follows the options is the game's own, with the folder split off its first word. Settle Error
 * before using the parameters, since they are not filled in after a mistake.
 */
#include "shell/options.h"

#include <algorithm>
#include <cctype>

#include "platform/control_bytes.h"

#ifndef YARNE_VERSION
#define YARNE_VERSION "unknown"
#endif

namespace yarne {
namespace {

constexpr const char* kHelp =
    "Usage: yarne [OPTION]... [DIR/]GAME [/L] [/B]\n"
    "Plays the adventure game whose files are GAME.DAT, GAME.DA1 ... GAME.D$$\n"
    "in the folder DIR (the current folder when no folder is given).\n"
    "Saved games and the printer file go in the current folder.\n"
    "\n"
    "  /L               show typed letters as typed instead of in capitals\n"
    "  /B               accepted for old batch files; changes nothing\n"
    "\n"
    "Options (before the game):\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "  --plain          plain text even on a terminal (for screen readers)\n"
    "  --flow           the text flows in the terminal's scrollback, at its\n"
    "                   width, instead of the full screen; any size plays\n"
    "  --no-paging      no RETURN pause after each screenful of text\n"
    "  --strict         the game exactly as on the old machines: none of\n"
    "                   YARNE's additions\n"
    "  --autosave       keep the game in GAME.AUTOSAVE after every move (the\n"
    "                   default in the terminal, not in plain text)\n"
    "  --no-autosave    do not keep it\n"
    "  --seed N         repeatable random numbers (as YARNE_SEED=N)\n"
    "  --printer FILE   SCRIPT writes to FILE (as YARNE_PRINTER=FILE;\n"
    "                   default YARNE.PRN in the current folder)\n"
    "  --printer-raw    the printer file gets the printer's bytes (line ends,\n"
    "                   backspaces and all) instead of the lines as read\n"
    "  --no-config      do not read the options file\n"
    "\n"
    "At a terminal (and not with --strict) YARNE first reads options from\n"
    "$XDG_CONFIG_HOME/yarne/options, else ~/.config/yarne/options: one a line\n"
    "(--plain, --no-paging, --autosave, --no-autosave, --printer-raw), lines\n"
    "starting with # ignored. The command line overrides them.\n"
    "\n"
    "Keys at the What Now? prompt:\n"
    "  cursor keys      NORTH, SOUTH, EAST, WEST\n"
    "  Home, Page Up    NORTHWEST, NORTHEAST\n"
    "  End, Page Down   SOUTHWEST, SOUTHEAST\n"
    "  Insert, Delete   ENTER, EXIT\n"
    "  - and +          UP and DOWN\n"
    "  F1 to F10        GET, DROP, EXAMINE, READ, OPEN, CLOSE, INVENTORY,\n"
    "                   LOOK, SCORE, HELP\n"
    "  ?                the key chart\n"
    "  Ctrl-U           takes back the last move (as /UNDO)\n"
    "Type QUIT to leave the game (Ctrl-C does not stop it); Ctrl-Z suspends it.\n"
    "Lines starting with / are YARNE's own commands: /HELP lists them.\n"
    "\n"
    "Without a terminal (or with TERM=dumb) YARNE reads keys from standard\n"
    "input and writes plain text, and stops at the end of input.\n";

// An empty string is not a number, which turns down "--seed=". The characters pass as unsigned
// char because isdigit is undefined for negative values.
bool AllDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Blanks around the switch and its case do not matter, so " /l " counts as "/L". SplitGamePath
// asks this to keep a switch from being taken for a file in the root folder.
bool IsSlashSwitch(const std::string& param) {
    std::string p = Trimmed(param);
    std::transform(p.begin(), p.end(), p.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return p == "/L" || p == "/B";
}

// An option that takes a value: "--name VALUE" or "--name=VALUE". Returns
// false when it is not this option.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               std::optional<std::string>& value, std::string& error) {
    const std::string& a = args[i];
    // The equals sign is part of the match, so "--printer-raw" is not taken for "--printer" with a
    // value. "--seed=5" gives "5" and "--seed=" gives an empty value, which the caller has to
    // judge.
    if (a.starts_with(name + "=")) {
        value = a.substr(name.size() + 1);
        return true;
    }
    if (a != name) return false;
    // Still true, as the option was recognised; the caller must look at `error` before it uses
    // `value`, which may be unset.
    if (i + 1 >= args.size()) {
        error = "option '" + name + "' needs a value";
        return true;
    }
    // Moves the caller's index onto the value, and the caller's loop then steps past it. The next
    // word is taken whatever it looks like: "--seed --plain" makes "--plain" the seed, which then
    // fails the digit check.
    value = args[++i];
    return true;
}

// The version as /VERSION says it: one line, without its line end.
std::string VersionLine() {
    std::string line = VersionText();
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

// Called for runs without --strict. An explicit --autosave or --no-autosave decides AutosaveOn;
// with neither given, it follows whether the screen is drawn.
RunAdditions AdditionsFor(const ProgramOptions& options, const Surroundings& where) {
    return {.Commands = true,
            .Notes = where.PlayerAtTerminal,
            .AutosaveKept = true,
            .AutosaveOn = options.Autosave.value_or(where.ScreenDrawn),
            .EndChoices = where.PlayerAtTerminal,
            .LineEditing = where.PlayerAtTerminal,
            .Version = VersionLine()};
}

}  // namespace

GamePath SplitGamePath(const std::string& param) {
    const auto slash = param.rfind('/');
    // The switch test comes before the split, or "/L" would become the game "L" in the folder "/".
    if (slash == std::string::npos || IsSlashSwitch(param)) return {".", param};
    std::string folder = param.substr(0, slash);
    // A slash in first place leaves nothing before it: "/LANTERN" is the game LANTERN in the root
    // folder. "a/b/LANTERN" splits at the last slash into "a/b" and "LANTERN".
    if (folder.empty()) folder = "/";
    return {folder, param.substr(slash + 1)};
}

ProgramOptions ReadProgramOptions(const std::vector<std::string>& args) {
    ProgramOptions o;
    std::size_t i = 0;
    for (; i < args.size() && args[i].starts_with("--") && o.Error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            // The break skips the loop's own step, so "--" is passed over here; otherwise it would
            // become the first parameter.
            ++i;
            break;
        }
        if (a == "--help") {
            o.Help = true;
        } else if (a == "--version") {
            o.Version = true;
        } else if (a == "--plain") {
            o.Plain = true;
        } else if (a == "--flow") {
            o.Flow = true;
        } else if (a == "--no-paging") {
            o.NoPaging = true;
        } else if (a == "--strict") {
            o.Strict = true;
        } else if (a == "--printer-raw") {
            o.PrinterRaw = true;
        } else if (a == "--no-config") {
            o.NoConfig = true;
        } else if (a == "--autosave" || a == "--no-autosave") {
            // Each occurrence overwrites the one before, so the last wins. The options file relies
            // on this, its options being placed first.
            o.Autosave = a == "--autosave";
        } else if (TakeValue(args, i, "--seed", o.Seed, o.Error)) {
            // Error is tested first because a missing value leaves nothing in Seed to dereference.
            if (o.Error.empty() && !AllDigits(*o.Seed))
                o.Error = "option '--seed' needs a whole number, not '" + *o.Seed + "'";
        } else if (TakeValue(args, i, "--printer", o.Printer, o.Error)) {
            if (o.Error.empty() && o.Printer->empty())
                o.Error = "option '--printer' needs a file name";
        } else {
            o.Error = "unknown option '" + a + "'";
        }
    }
    // Flags read before the mistake stay set, while Params stays empty and GameFolder stays ".".
    if (!o.Error.empty()) return o;
    // `i` now stands on the first word that is not an option. For "--seed 5 lantern/LANTERN /L" it
    // is 2, so the folder becomes "lantern" and Params holds "LANTERN" and "/L".
    o.Params.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    if (!o.Params.empty()) {
        GamePath path = SplitGamePath(o.Params.front());
        o.GameFolder = path.Folder;
        o.Params.front() = path.Name;
    }
    return o;
}

std::string HelpText() {
    return kHelp;
}

std::string VersionText() {
    return std::string("yarne ") + YARNE_VERSION + "\n";
}

RunOptions RunOptionsFrom(const ProgramOptions& options, const char* seedVariable,
                          const char* printerVariable, const Surroundings& where) {
    RunOptions run;
    if (options.Seed)
        run.Seed = ReadSeed(*options.Seed);
    else if (seedVariable)
        run.Seed = ReadSeed(seedVariable);
    if (options.Printer)
        run.PrinterPath = *options.Printer;
    else if (printerVariable && *printerVariable)
        run.PrinterPath = printerVariable;
    // The same test as the choice of path above, so an empty variable counts as unset in both;
    // keep the two in step.
    run.PrinterNamed = options.Printer || (printerVariable && *printerVariable);
    run.Paging = !options.NoPaging;
    run.Strict = options.Strict;
    run.PrinterRaw = options.PrinterRaw;
    // Under --strict the additions keep the defaults of RunOptions, and --autosave has no effect
    // on them.
    if (!options.Strict) run.Additions = AdditionsFor(options, where);
    return run;
}

std::string SeedVariableWarning(const ProgramOptions& options, const char* seedVariable) {
    // Uses the same ReadSeed as RunOptionsFrom, so the warning and the run agree on what a number
    // is.
    if (options.Seed || !seedVariable || !*seedVariable || ReadSeed(seedVariable)) return {};
    return "YARNE_SEED is not a whole number ('" + ControlBytesEscaped(seedVariable) +
           "'): ignored, the clock seeds the random numbers";
}

}  // namespace yarne
